// SPDX-License-Identifier: GPL-3.0-or-later
#include "data_files.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "book/book_state.h"
#include "core/close_file.h"
#include "core/settings.h"
#include "frontend_state.h"
#include "platform/platform.h"
#include "protocol.h"

namespace {

constexpr const char* SecondaryBookName = "sbook.velmora";
constexpr const char* PrimaryBookName = "pbook.velmora";
constexpr const char* EcoFileName = "eco.velmora";
constexpr const char* LearnFileName = "learn.velmora";
constexpr const char* CreatedLearnPath = "./learn.velmora";
constexpr int LearnFileWords = 65536;  // 32-bit zero words of a new learning file

// A report line, formatted; a message for the user goes after "telluser ".
enum class Line { Notice, ForUser };

void Say(Line kind, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Say(Line kind, const char* format, ...) {
  va_list arguments, again;
  va_start(arguments, format);
  va_copy(again, arguments);
  const int length = vsnprintf(nullptr, 0, format, arguments);  // paths have no length limit
  va_end(arguments);
  std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
  vsnprintf(text.data(), text.size() + 1, format, again);
  va_end(again);
  if (kind == Line::ForUser) Report().TellUser(text.c_str());
  else Report().Notice(text.c_str());
}

struct DataFile {
  const char* name;
  const char* optionDirectory;
  const char* environmentVariable;
  FileAccess access;  // access test for the current and the default directories
  std::vector<std::string> (*defaultDirectories)();
};

// Where a file is looked for, whether a default directory was chosen because
// nothing named one, and the directories looked in, in order.
struct Resolved {
  std::string path;
  bool fromDefaults;
  std::vector<std::string> searched;
};

Resolved Resolve(const DataFile& file) {
  const char* named = file.optionDirectory;
  if (!named) named = getenv(file.environmentVariable);
  if (named) return {std::string(named) + "/" + file.name, false, {named}};
  std::vector<std::string> searched = {"."};
  if (CanAccess(file.name, file.access)) return {std::string("./") + file.name, false, searched};
  const std::vector<std::string> defaults = file.defaultDirectories();
  searched.insert(searched.end(), defaults.begin(), defaults.end());
  return {FirstDirectoryHolding(defaults, file.name, file.access) + "/" + file.name, true, searched};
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
  const long lastRecord = (Books.SecondaryBookSize / 6 - 1) * 6;
  if (!ReadKey(Books.SecondaryBook, 0, Books.SecondaryFirstKey) || !ReadKey(Books.SecondaryBook, lastRecord, Books.SecondaryLastKey)) {
    Books.SecondaryFirstKey = UINT32_MAX;
    Books.SecondaryLastKey = 0;
  }
}

// A learning file that cannot be opened where it was looked for is made anew
// at path, never over an existing one. On success LearnFilePath names it.
FILE* CreateLearnFile(const std::string& path) {
  FILE* file = OpenFileUtf8(path.c_str(), "w+x");
  if (!file) return nullptr;
  static const uint32_t zeros[LearnFileWords] = {};
  if (fwrite(zeros, sizeof zeros[0], LearnFileWords, file) != LearnFileWords || fflush(file) != 0) {
    Say(Line::ForUser, "Velmora: cannot write learn file %s (%s)", path.c_str(), strerror(errno));
    fclose(file);
    remove(path.c_str());  // a short file would be taken for a smaller table
    return nullptr;
  }
  Books.LearnFilePath = path;
  Say(Line::ForUser, "Velmora: created learn file %s", path.c_str());
  return file;
}

// The last resort is the current directory. One already there is used, never
// emptied: it holds what earlier runs learnt.
FILE* LearnFileInCurrentDirectory() {
  Books.LearnFilePath = CreatedLearnPath;
  if (FILE* existing = OpenFileUtf8(CreatedLearnPath, "r+")) return existing;
  return CreateLearnFile(CreatedLearnPath);
}

// Opens the learning file where it was resolved. When only the defaults chose
// that place and it holds none, a new one goes to the user's own folder; when
// that fails too, or a directory named by an option or variable holds none, it
// goes to the current directory.
FILE* OpenLearnFile(const Resolved& learn) {
  Books.LearnFilePath = learn.path;
  if (FILE* file = OpenFileUtf8(learn.path.c_str(), "r+")) return file;
  if (learn.fromDefaults) {
    const std::string directory = NewLearnDirectory();
    if (!directory.empty())
      if (FILE* file = CreateLearnFile(directory + "/" + LearnFileName)) return file;
  }
  return LearnFileInCurrentDirectory();
}

DataFile SecondaryBookFile(const DataDirectories& directories) {
  return {SecondaryBookName, directories.secondaryBook, "VELMORASBOOKDIR", FileAccess::Read, DefaultDataDirectories};
}

DataFile PrimaryBookFile(const DataDirectories& directories) {
  return {PrimaryBookName, directories.primaryBook, "VELMORAPBOOKDIR", FileAccess::Read, DefaultDataDirectories};
}

DataFile LearningFile(const DataDirectories& directories) {
  return {LearnFileName, directories.learnFile, "VELMORALEARNDIR", FileAccess::ReadWrite, DefaultLearnDirectories};
}

// The directories each book was looked for in, for the message when one is missing.
struct BookSearch {
  std::vector<std::string> secondary, primary;
};

BookSearch OpenBooks(const DataDirectories& directories) {
  const Resolved secondary = Resolve(SecondaryBookFile(directories));
  Books.SecondaryBookPath = secondary.path;
  Books.SecondaryBook = OpenFileUtf8(Books.SecondaryBookPath.c_str(), "rb");
  const Resolved primary = Resolve(PrimaryBookFile(directories));
  Books.PrimaryBookPath = primary.path;
  Books.PrimaryBook = OpenFileUtf8(Books.PrimaryBookPath.c_str(), "rb");
  return {secondary.searched, primary.searched};
}

BookSearch OpenFiles(const DataDirectories& directories) {
  const BookSearch searched = OpenBooks(directories);
  Books.EcoFilePath = Resolve({EcoFileName, nullptr, "VELMORAECODIR", FileAccess::Read, DefaultDataDirectories}).path;
  Books.EcoFile = OpenFileUtf8(Books.EcoFilePath.c_str(), "rb");
  if (Settings.useLearning) Books.LearnFile = OpenLearnFile(Resolve(LearningFile(directories)));
  return searched;
}

// Why a file opened at start-up can no longer be used, or null while it can.
const char* Fault(FILE* file, long sizeAtOpen) {
  long long size = 0;
  bool removed = false;
  if (!OpenFileState(file, size, removed)) return "cannot be examined any more";
  if (removed) return "was removed";
  if (size < sizeAtOpen) return "was cut short";
  return nullptr;
}

// Closes and reports the file when it can no longer be used; true then.
bool Check(FILE*& file, const std::string& path, long sizeAtOpen, const char* what, const char* consequence) {
  if (!file) return false;
  const char* fault = Fault(file, sizeAtOpen);
  if (!fault) return false;
  Say(Line::ForUser, "Velmora: %s %s %s while in use; %s", what, path.c_str(), fault, consequence);
  CloseFile(file);
  return true;
}

void ReportBooks() {
  if (Books.PrimaryBook) {
    Books.PrimaryBookSize = SizeOf(Books.PrimaryBookPath);
    Say(Line::Notice, "primary book %s, %ld bytes", Books.PrimaryBookPath.c_str(), Books.PrimaryBookSize);
  }
  if (Books.SecondaryBook) {
    Books.SecondaryBookSize = SizeOf(Books.SecondaryBookPath);
    ReadSecondaryKeyRange();
    Say(Line::Notice, "secondary book %s, %ld bytes", Books.SecondaryBookPath.c_str(), Books.SecondaryBookSize);
  }
}

void ReportLearnFile() {
  if (!Books.LearnFile) return;
  Books.LearnFileSize = SizeOf(Books.LearnFilePath);
  Say(Line::Notice, "learning file %s, %ld bytes", Books.LearnFilePath.c_str(), Books.LearnFileSize);
}

std::string Listed(const std::vector<std::string>& directories) {
  std::string list;
  for (const std::string& directory : directories) {
    if (!list.empty()) list += ", ";
    list += directory;
  }
  return list;
}

// Where the missing books were looked for: a plain line after the message,
// information for whoever reads it (an "info string" in UCI), never a
// second message for the user.
void ReportWhereBooksWereSought(const BookSearch& searched) {
  const std::string secondary = Listed(searched.secondary), primary = Listed(searched.primary);
  if (Books.PrimaryBook) Say(Line::Notice, "searched for %s in %s", SecondaryBookName, secondary.c_str());
  else if (Books.SecondaryBook) Say(Line::Notice, "searched for %s in %s", PrimaryBookName, primary.c_str());
  else if (secondary == primary) Say(Line::Notice, "searched for the books in %s", primary.c_str());
  else
    Say(Line::Notice, "searched for %s in %s; for %s in %s", SecondaryBookName, secondary.c_str(), PrimaryBookName,
        primary.c_str());
}

void ReportMissingBooks(const BookSearch& searched) {
  if (Books.PrimaryBook && Books.SecondaryBook) return;
  char missing[80];
  if (!Books.PrimaryBook && !Books.SecondaryBook) snprintf(missing, sizeof missing, "both [%s] and [%s]", SecondaryBookName, PrimaryBookName);
  else snprintf(missing, sizeof missing, "[%s]", Books.PrimaryBook ? SecondaryBookName : PrimaryBookName);
  if (Settings.xboardMode != Protocol::Console) Say(Line::ForUser, "Velmora: Cannot open %s", missing);
  else Say(Line::Notice, "Cannot open %s", missing);
  ReportWhereBooksWereSought(searched);
}

// Learning goes off when its file cannot be had.
void ReportMissingLearnFile() {
  if (!Settings.useLearning || Books.LearnFile) return;
  Settings.useLearning = false;
  Say(Line::ForUser, "Velmora: cannot open learn file");
}

}  // namespace

std::string FirstDirectoryHolding(const std::vector<std::string>& directories, const char* name, FileAccess access) {
  for (const std::string& directory : directories)
    if (CanAccess((directory + "/" + name).c_str(), access)) return directory;
  return directories.empty() ? "." : directories.front();
}

void OpenDataFiles(const DataDirectories& directories) {
  FrontEnd.StartDirectories = directories;
  const BookSearch searched = OpenFiles(directories);
  ReportBooks();
  ReportLearnFile();
  if (Books.EcoFile) {
    Books.EcoFileSize = SizeOf(Books.EcoFilePath);
    Say(Line::Notice, "eco file %s, %ld bytes", Books.EcoFilePath.c_str(), Books.EcoFileSize);
  }
  ReportMissingBooks(searched);
  ReportMissingLearnFile();
}

void ChangeBookFolder(const char* folder) {
  CloseFile(Books.PrimaryBook);
  CloseFile(Books.SecondaryBook);
  Books.PrimaryBookSize = Books.SecondaryBookSize = 0;
  Books.SecondaryFirstKey = Books.SecondaryLastKey = 0;
  DataDirectories directories = FrontEnd.StartDirectories;
  if (folder) directories.primaryBook = directories.secondaryBook = folder;
  const BookSearch searched = OpenBooks(directories);
  ReportBooks();
  ReportMissingBooks(searched);
}

void ChangeLearnFolder(const char* folder) {
  CloseFile(Books.LearnFile);
  Books.LearnFileSize = 0;
  if (!Settings.useLearning) return;
  DataDirectories directories = FrontEnd.StartDirectories;
  if (folder) directories.learnFile = folder;
  Books.LearnFile = OpenLearnFile(Resolve(LearningFile(directories)));
  ReportLearnFile();
  ReportMissingLearnFile();
}

void CheckDataFiles() {
  Check(Books.PrimaryBook, Books.PrimaryBookPath, Books.PrimaryBookSize, "primary book", "it is no longer used");
  Check(Books.SecondaryBook, Books.SecondaryBookPath, Books.SecondaryBookSize, "secondary book", "it is no longer used");
  Check(Books.EcoFile, Books.EcoFilePath, Books.EcoFileSize, "ECO file", "it is no longer used");
  if (Check(Books.LearnFile, Books.LearnFilePath, Books.LearnFileSize, "learn file", "learning is off")) Settings.useLearning = false;
}
