#pragma once
// The search codes of a product made from its name: 拼音码 from the first
// letters of each character's pinyin, 五笔码 from the first key of each
// character's wubi 86 code. The readings come from the system's own copies
// of Unicode's Unihan readings and of the ibus wubi table; without one of
// them that code is simply not made (the box stays as the user left it).

#include "store/offthread.h"

#include <QHash>
#include <QString>

namespace xmpos {

class Store;

class InputCodes {
public:
    // Where the readings are found on a Debian system.
    static QString defaultUnihanPath();
    static QString defaultWubiPath();

    // The one table of the program, read on first use (by whichever thread
    // asks first; the others wait for it) and kept for the rest of the run.
    static const InputCodes& instance();

    // Reads the two sources now; a path that cannot be read leaves its code off.
    InputCodes(const QString& unihanPath, const QString& wubiPath);

    bool hasPinyin() const { return !m_pinyin.isEmpty(); }
    bool hasWubi() const { return !m_wubi.isEmpty(); }

    // The codes of a name, lower case: one letter per Chinese character,
    // Latin letters and digits kept, everything else left out. Cut to the
    // width of the code columns. Empty when the source is missing.
    QString pinyin(const QString& name) const;
    QString wubi(const QString& name) const;

    // The code a box should hold after the name changed from oldName to
    // newName: the new name's code when the box is empty or still holds
    // the old name's code, what the user typed otherwise.
    QString pinyinAfterRename(const QString& oldName, const QString& newName, const QString& current) const;
    QString wubiAfterRename(const QString& oldName, const QString& newName, const QString& current) const;

private:
    QString codeOf(const QString& name, const QHash<char32_t, char>& letters) const;
    QString afterRename(const QString& oldName, const QString& newName, const QString& current,
                        const QHash<char32_t, char>& letters) const;
    void readUnihan(const QString& path);
    void readWubi(const QString& path);

    QHash<char32_t, char> m_pinyin;
    QHash<char32_t, char> m_wubi;
};

namespace inputcodes {

// Products at once: fills every empty 拼音码 and 五笔码 of goods from the
// product's name, in one transaction, reading the table a batch at a time.
// Progress reports how many products were looked at (of pendingCount());
// returns how many products got a code.
int pendingCount(Store& store);
int fillEmpty(Store& store, const InputCodes& codes, const Progress& progress = {});

} // namespace inputcodes

} // namespace xmpos
