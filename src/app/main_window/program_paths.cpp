// The editor's files: a portable program keeps the user's files beside it (the settings in the
// user's configuration folder when its folder cannot be written); an installed program reads the
// shipped Holiday.def and keeps the user's files in the user's folders.
#include "app/main_window/program_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <map>
#include <string>

#include "common/cp932.h"
#include "common/data_folder.h"
#include "common/safe_file.h"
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

TProgramPaths ProgramPathsFor(const QString& program_file, const QString& config_folder,
                              const QString& data_folder) {
  const QFileInfo program(program_file);
  const QString program_folder = program.absolutePath();
  const std::string core_folder = CorePath(program_folder);
  const bool installed =
      !QFileInfo::exists(QDir(program_folder).filePath(QStringLiteral("Holiday.def"))) &&
      QFileInfo(QFile::decodeName(InstalledDataFolder(core_folder).c_str())).isDir();
  TProgramPaths paths;
  paths.Folder = installed && !data_folder.isEmpty() ? data_folder : program_folder;
  paths.HolidayDefinition = QFile::decodeName(HolidayDefinitionPath(core_folder).c_str());
  paths.OwnDefinition = WithExtension(program, paths.Folder, QStringLiteral(".def"));
  const bool beside = config_folder.isEmpty() || (!installed && FolderIsWritable(program_folder));
  paths.Settings =
      WithExtension(program, beside ? program_folder : config_folder, QStringLiteral(".ini"));
  return paths;
}

void PrepareUserFolders(const TProgramPaths& paths, const QString& program_file) {
  const QFileInfo program(program_file);
  const QString program_folder = program.absolutePath();
  if (QFileInfo(paths.Folder).absoluteFilePath() != program_folder) QDir().mkpath(paths.Folder);
  const QFileInfo settings(paths.Settings);
  if (settings.absolutePath() == program_folder) return;
  QDir().mkpath(settings.absolutePath());
  const QString beside = WithExtension(program, program_folder, QStringLiteral(".ini"));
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
  const std::string core = CorePath(path);
  return FileExists(core) || IsOtherThanFile(core);
}

}  // namespace hol
