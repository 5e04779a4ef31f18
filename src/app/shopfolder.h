#pragma once
// Where a shop's own files live: the Store, xmpos.ini and the layouts (with
// the help document beside them).
//
// A program unpacked into a folder of its own keeps them beside itself, as
// it always has: a Store beside the executable decides it. An installed
// program (in /usr/bin, with no Store there) keeps them in a folder of the
// user's data home instead, $XDG_DATA_HOME/xmpos or ~/.local/share/xmpos,
// filled on first use from the installed share folder.

#include <QString>

namespace xmpos {

// The folder the program works in: `programDir` when a Store or xmpos.ini
// is there, otherwise "xmpos" in `dataHome`.
QString shopFolder(const QString& programDir, const QString& dataHome);

// The read-only files an installed program ships: <prefix>/share/xmpos
// beside <prefix>/bin, whatever the prefix.
QString installedShareFolder(const QString& programDir);

// Readies a shop folder apart from the program: makes it, copies each
// shipped layout and help file that it lacks (a shop's edited layout is
// kept), and makes a new empty Store when the folder itself is new. Returns
// an empty string, or a Chinese message saying what could not be done.
QString prepareShopFolder(const QString& folder, const QString& shareFolder);

} // namespace xmpos
