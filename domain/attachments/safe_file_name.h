#pragma once

#include <QString>

// Names that come from the service or from another user (attachment ids, display names, links)
// end up naming files in the app's folders. These two helpers are the only way such a name
// reaches the file system: the name is reduced to one harmless component, and every write,
// rename and delete checks the resolved path before it touches the disk.
namespace ondrel {

// The longest name `safeFileName` answers, in UTF-16 units; well inside every file system's limit
// for one component and leaves room for the folder under Windows' classic path limit.
inline constexpr qsizetype kSafeFileNameMaxLength = 120;

// One file-name component over a fixed alphabet ([A-Za-z0-9._-], everything else "_"): no
// separator, drive colon or control character can survive, a leading dot becomes "_" (so never
// "." or ".." and no hidden file), a Windows device name ("CON", "nul.txt", "COM1.log", ...) gets
// a "_" in front, and a name longer than `kSafeFileNameMaxLength` is cut, keeping a short last
// extension. An empty name becomes "_". The same text always gives the same name.
QString safeFileName(const QString& name);

// Whether `path`, resolved (made absolute, cleaned, symbolic links followed as far as the path
// exists), lies strictly inside `folder`, also resolved. False for the folder itself, for an empty
// folder or path, and for anything that leaves the folder through "..", a link or another root.
bool isInsideFolder(const QString& folder, const QString& path);

} // namespace ondrel
