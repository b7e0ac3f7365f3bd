// The editor's files: definition files beside the program (Holiday.def also in the installed data
// folder), settings beside it or in the user's configuration folder when the program's folder
// cannot be written (an installed program).
#include "app/program_paths.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <map>
#include <string>

#include "common/cp932.h"
#include "common/data_folder.h"
#include "common/utf8_text.h"

namespace hol {
namespace {

// The program file's path with its last extension replaced (or an extension added).
QString WithExtension(const QFileInfo& program, const QString& folder, const QString& extension) {
  return QDir(folder).filePath(program.completeBaseName() + extension);
}

}  // namespace

bool FolderIsWritable(const QString& folder) {
  if (!QFileInfo(folder).isDir()) return false;
  QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".write-test-XXXXXX")));
  return probe.open();  // removed again when probe goes
}

TProgramPaths ProgramPathsFor(const QString& program_file, const QString& config_folder) {
  const QFileInfo program(program_file);
  TProgramPaths paths;
  paths.Folder = program.absolutePath();
  paths.HolidayDefinition =
      QFile::decodeName(HolidayDefinitionPath(CorePath(paths.Folder)).c_str());
  paths.OwnDefinition = WithExtension(program, paths.Folder, QStringLiteral(".def"));
  const bool beside = FolderIsWritable(paths.Folder) || config_folder.isEmpty();
  paths.Settings =
      WithExtension(program, beside ? paths.Folder : config_folder, QStringLiteral(".ini"));
  return paths;
}

void PrepareSettingsFile(const TProgramPaths& paths, const QString& program_file) {
  const QFileInfo settings(paths.Settings);
  if (settings.absolutePath() == QFileInfo(paths.Folder).absoluteFilePath()) return;
  QDir().mkpath(settings.absolutePath());
  const QString beside =
      WithExtension(QFileInfo(program_file), paths.Folder, QStringLiteral(".ini"));
  if (!settings.exists() && QFileInfo::exists(beside)) QFile::copy(beside, paths.Settings);
}

namespace {

// The paths named by command-line arguments whose bytes the system's encoding does not give
// back, with those bytes.
std::map<QString, std::string>& RawPaths() {
  static std::map<QString, std::string> paths;
  return paths;
}

}  // namespace

std::string CorePath(const QString& path) {
  const auto found = RawPaths().find(path);
  if (found != RawPaths().end()) return found->second;
  return QFile::encodeName(path).toStdString();
}

QString PathFromArgument(const std::string& bytes) {
  std::string absolute = bytes;
  if (!absolute.starts_with('/')) {
    absolute = QFile::encodeName(QDir::currentPath()).toStdString() + '/' + bytes;
  }
  if (IsUtf8(absolute)) return QDir::cleanPath(QFile::decodeName(absolute.c_str()));
  const QString shown = QString::fromStdString(Cp932ToUtf8(absolute));
  RawPaths()[shown] = absolute;
  return shown;
}

bool PathExists(const QString& path) {
  struct stat info {};
  return ::stat(CorePath(path).c_str(), &info) == 0;
}

}  // namespace hol
