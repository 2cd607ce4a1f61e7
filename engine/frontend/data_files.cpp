#include "data_files.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/settings.h"
#include "platform/platform.h"

namespace {

constexpr const char* SecondaryBookName = "sbook.velmora";
constexpr const char* PrimaryBookName = "pbook.velmora";
constexpr const char* EcoFileName = "eco.velmora";
constexpr const char* LearnFileName = "learn.velmora";
constexpr const char* CreatedLearnPath = "./learn.velmora";
constexpr int LearnFileWords = 65536;  // 32-bit zero words of a new learning file

struct DataFile {
  const char* name;
  const char* optionDirectory;
  const char* environmentVariable;
  FileAccess access;  // access test for the current and the default directories
  std::vector<std::string> (*defaultDirectories)();
};

// The directory named by the file's option, else its variable, else "." when
// the current directory holds the file; null when nothing names one.
const char* NamedDirectory(const DataFile& file) {
  if (file.optionDirectory) return file.optionDirectory;
  if (const char* variable = getenv(file.environmentVariable)) return variable;
  return CanAccess(file.name, file.access) ? "." : nullptr;
}

std::string Resolve(const DataFile& file) {
  const char* named = NamedDirectory(file);
  const std::string directory = named ? named : FirstDirectoryHolding(file.defaultDirectories(), file.name, file.access);
  return directory + "/" + file.name;
}

long SizeOf(const std::string& path) {
  const long long size = FileSize(path.c_str());
  return size >= 0 ? static_cast<long>(size) : 0;
}

// Four bytes at offset, the first read as the lowest; false if they are not there.
bool ReadKey(FILE* file, long offset, uint32_t& key) {
  unsigned char bytes[4];
  if (offset < 0 || fseek(file, offset, SEEK_SET) != 0 || fread(bytes, 1, 4, file) != 4) return false;
  key = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
  return true;
}

void ReadSecondaryKeyRange() {
  // The last key is that of the last whole record: a cut-off tail is no record.
  // A book too short to hold one 6-byte record gets an empty range: nothing is looked up.
  const long lastRecord = (SecondaryBookSize / 6 - 1) * 6;
  if (!ReadKey(SecondaryBook, 0, SecondaryFirstKey) || !ReadKey(SecondaryBook, lastRecord, SecondaryLastKey)) {
    SecondaryFirstKey = UINT32_MAX;
    SecondaryLastKey = 0;
  }
}

// A new learning file of zero words at path, reported; null when it is there
// already or cannot be written whole.
FILE* NewLearnFile(const char* path) {
  FILE* file = OpenFileUtf8(path, "w+x");
  if (!file) return nullptr;
  static const uint32_t zeros[LearnFileWords] = {};
  if (fwrite(zeros, sizeof zeros[0], LearnFileWords, file) != LearnFileWords || fflush(file) != 0) {
    fclose(file);
    remove(path);  // a short file would be taken for a smaller table
    return nullptr;
  }
  printf("telluser Velmora: created learn file %s\n", path);
  return file;
}

// A learning file that cannot be opened where it was looked for lives in the
// current directory. One already there is used, never emptied: it holds what
// earlier runs learnt. Otherwise a new one of zero words is made.
FILE* CreateLearnFile() {
  LearnFilePath = CreatedLearnPath;
  if (FILE* existing = OpenFileUtf8(CreatedLearnPath, "r+")) return existing;
  return NewLearnFile(CreatedLearnPath);
}

void OpenFiles(const DataDirectories& directories) {
  const FileAccess read = FileAccess::Read, readWrite = FileAccess::ReadWrite;
  const auto books = DefaultDataDirectories;
  const DataFile secondary = {SecondaryBookName, directories.secondaryBook, "VELMORASBOOKDIR", read, books};
  const DataFile primary = {PrimaryBookName, directories.primaryBook, "VELMORAPBOOKDIR", read, books};
  const DataFile eco = {EcoFileName, nullptr, "VELMORAECODIR", read, books};
  const DataFile learn = {LearnFileName, directories.learnFile, "VELMORALEARNDIR", readWrite, DefaultLearnDirectories};

  SecondaryBookPath = Resolve(secondary);
  SecondaryBook = OpenFileUtf8(SecondaryBookPath.c_str(), "rb");
  PrimaryBookPath = Resolve(primary);
  PrimaryBook = OpenFileUtf8(PrimaryBookPath.c_str(), "rb");
  EcoFilePath = Resolve(eco);
  EcoFile = OpenFileUtf8(EcoFilePath.c_str(), "rb");
  if (!Settings.useLearning) return;
  const bool named = NamedDirectory(learn) != nullptr;
  LearnFilePath = Resolve(learn);
  LearnFile = OpenFileUtf8(LearnFilePath.c_str(), "r+");
  if (!LearnFile && !named) LearnFile = CreateLearnFileIn(NewLearnFileDirectories());
  if (!LearnFile) LearnFile = CreateLearnFile();
}

void ReportMissingBooks() {
  if (PrimaryBook && SecondaryBook) return;
  if (Settings.xboardMode != 0) printf("telluser Velmora: ");
  printf("Cannot open ");
  if (!PrimaryBook && !SecondaryBook) printf("both [%s] and [%s]\n", SecondaryBookName, PrimaryBookName);
  else printf("[%s]\n", PrimaryBook ? SecondaryBookName : PrimaryBookName);
}

}  // namespace

std::string FirstDirectoryHolding(const std::vector<std::string>& directories, const char* name, FileAccess access) {
  for (const std::string& directory : directories)
    if (CanAccess((directory + "/" + name).c_str(), access)) return directory;
  return directories.empty() ? "." : directories.front();
}

FILE* CreateLearnFileIn(const std::vector<std::string>& directories) {
  for (const std::string& directory : directories) {
    const std::string path = directory + "/" + LearnFileName;
    if (!MakeDirectory(directory.c_str())) continue;
    if (FILE* file = NewLearnFile(path.c_str())) {
      LearnFilePath = path;
      return file;
    }
  }
  return nullptr;
}

void OpenDataFiles(const DataDirectories& directories) {
  OpenFiles(directories);
  if (PrimaryBook) {
    PrimaryBookSize = SizeOf(PrimaryBookPath);
    printf("primary book %s, %ld bytes\n", PrimaryBookPath.c_str(), PrimaryBookSize);
  }
  if (SecondaryBook) {
    SecondaryBookSize = SizeOf(SecondaryBookPath);
    ReadSecondaryKeyRange();
    printf("secondary book %s, %ld bytes\n", SecondaryBookPath.c_str(), SecondaryBookSize);
  }
  if (LearnFile) {
    LearnFileSize = SizeOf(LearnFilePath);
    printf("learning file %s, %ld bytes\n", LearnFilePath.c_str(), LearnFileSize);
  }
  if (EcoFile) printf("eco file %s, %ld bytes\n", EcoFilePath.c_str(), SizeOf(EcoFilePath));
  ReportMissingBooks();
  if (Settings.useLearning && !LearnFile) {
    Settings.useLearning = 0;
    printf("telluser Velmora: cannot open learn file\n");
  }
}
