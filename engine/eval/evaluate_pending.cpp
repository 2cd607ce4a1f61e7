// Placeholder until the evaluation lands: material only.
#include "evaluate.h"

#include "board/position.h"

Know Wknow;
Know Bknow;
int TotalMaterial = 0;

int Evaluate() { return Current().MaterialToMove - Current().MaterialOther; }
int EstimateScore() { return Evaluate(); }
int EvaluatePosition() { return 0; }
int IsInsufficientMaterial() { return 0; }
void AllocateEvalCache() {}
