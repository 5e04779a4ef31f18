/*
 * Builds per-character first-letter tables for pinyin and wubi from two system files, and turns
 * product names into search codes with them. readUnihan streams the bzip2-compressed Unihan
 * readings and keeps the first letter of each character's first kMandarin reading. readWubi opens
 * the ibus wubi SQLite table read-only and keeps the first key of each character's longest, most
 * frequent code. codeOf maps a name character by character through one table, and afterRename
 * decides whether a code box should follow a rename. fillEmpty writes missing codes into goods in
 * batches, through a temporary table, inside one transaction.
 */
#include "catalogue/inputcodes.h"

#include "store/schema.h"
#include "store/store.h"
#include "store/transaction.h"

#include <QAtomicInteger>
#include <QSqlError>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <bzlib.h>
#include <cstdio>
#include <limits>

namespace xmpos {
namespace {

// The code length is the declared width of the goods 拼音码 column. It falls back to 13 when the
// schema has no such table or column, or gives no positive width.
int codeWidth()
{
    const schema::Table* t = schema::table(schema::kGoods);
    const schema::Column* c = t ? t->column("拼音码") : nullptr;
    return c && c->width > 0 ? c->width : 13;
}

// The letter a reading or a key starts with, without its tone mark.
char baseLetter(const QString& text)
{
    if (text.isEmpty())
        return 0;
    // NFD splits an accented letter into its base letter and a combining mark, so the first
    // character of the decomposed text drops the tone: "ǎi" gives 'a'. Anything that is not a to z
    // after lowering yields 0.
    const QString plain = text.left(1).normalized(QString::NormalizationForm_D).toLower();
    const QChar c = plain.isEmpty() ? QChar() : plain.at(0);
    return c >= QChar('a') && c <= QChar('z') ? char(c.unicode()) : 0;
}

bool isCodeChar(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

} // namespace

QString InputCodes::defaultUnihanPath() { return "/usr/share/unicode/Unihan_Readings.txt.bz2"; }

QString InputCodes::defaultWubiPath()
{
    const QString dir = "/usr/share/ibus-table/tables/";
    // The first wubi table present wins. When neither exists, the first path is returned anyway;
    // readWubi then finds it missing and makes no wubi code.
    for (const char* name : {"wubi-jidian86.db", "wubi-haifeng86.db"})
        if (QFile::exists(dir + name))
            return dir + name;
    return dir + "wubi-jidian86.db";
}

const InputCodes& InputCodes::instance()
{
    // A function-local static is made once, the other threads waiting.
    static const InputCodes codes(defaultUnihanPath(), defaultWubiPath());
    return codes;
}

InputCodes::InputCodes(const QString& unihanPath, const QString& wubiPath)
{
    readUnihan(unihanPath);
    readWubi(wubiPath);
}

void InputCodes::readUnihan(const QString& path)
{
    // A file that cannot be opened, or a bzip2 stream that fails to open, leaves m_pinyin empty,
    // which hasPinyin then reports.
    FILE* file = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (!file)
        return;
    int status = BZ_OK;
    BZFILE* bz = BZ2_bzReadOpen(&status, file, 0, 0, nullptr, 0);
    if (status != BZ_OK) {
        std::fclose(file);
        return;
    }
    // Only the kMandarin lines are looked at: "U+4E07<TAB>kMandarin<TAB>wàn mò".
    // The first reading listed is the common one.
    static const QByteArray field = "\tkMandarin\t";
    QByteArray pending;
    // Decompressed data arrives in 64 KiB chunks that can cut a line in two. pending holds the
    // unfinished tail so that the next chunk completes it.
    char buffer[1 << 16];
    QHash<char32_t, char> letters;
    letters.reserve(45000);
    auto takeLine = [&](const char* begin, const char* end) {
        // Short lines and lines not starting with U+ are dropped before the more costly field
        // search.
        if (end - begin < 16 || begin[0] != 'U' || begin[1] != '+')
            return;
        const QByteArray line = QByteArray::fromRawData(begin, end - begin);
        const qsizetype tab = line.indexOf(field);
        if (tab < 0)
            return;
        bool ok = false;
        // The hex between "U+" and the tab is the code point: "U+4E07" parses to 0x4E07.
        const char32_t cp = char32_t(line.mid(2, tab - 2).toUInt(&ok, 16));
        if (!ok)
            return;
        // Only 8 bytes after the field are decoded. baseLetter looks at just the first character,
        // so the rest of the readings does not matter.
        const QString reading = QString::fromUtf8(line.mid(tab + field.size(), 8));
        if (const char c = baseLetter(reading))
            letters.insert(cp, c);
    };
    bool good = true;
    // The loop ends on BZ_STREAM_END once the final chunk has been processed. Any other status is
    // a read error, and then nothing is kept, so a damaged file gives no pinyin rather than a
    // partial table.
    while (status == BZ_OK) {
        const int n = BZ2_bzRead(&status, bz, buffer, sizeof buffer);
        if (status != BZ_OK && status != BZ_STREAM_END) {
            good = false;
            break;
        }
        pending.append(buffer, n);
        const char* begin = pending.constData();
        const char* end = begin + pending.size();
        const char* line = begin;
        for (const char* p = begin; p < end; ++p) {
            if (*p == '\n') {
                takeLine(line, p);
                line = p + 1;
            }
        }
        // Only the complete lines already handed to takeLine are removed from pending.
        pending.remove(0, line - begin);
    }
    BZ2_bzReadClose(&status, bz);
    std::fclose(file);
    if (good)
        m_pinyin = std::move(letters);
}

void InputCodes::readWubi(const QString& path)
{
    if (!QFile::exists(path))
        return;
    // Each reader gets its own connection name from an atomic counter, so InputCodes objects built
    // on different threads never share a Qt connection.
    static QAtomicInteger<int> serial = 0;
    const QString name = QString("xmpos_wubi_%1").arg(serial.fetchAndAddRelaxed(1));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(path);
        db.setConnectOptions("QSQLITE_OPEN_READONLY");
        if (db.open()) {
            // Each character's full code (the longest; the most used among
            // equally long ones) gives its first key. Codes on "z" are the
            // table's lookup of symbols by pinyin, not wubi codes.
            QSqlQuery q(db);
            q.setForwardOnly(true);
            if (q.exec("select phrase, tabkeys, freq from phrases where length(phrase) = 1 and tabkeys not like 'z%'")) {
                QHash<char32_t, QPair<int, qlonglong>> best;
                while (q.next()) {
                    const QString phrase = q.value(0).toString();
                    const QString keys = q.value(1).toString();
                    if (phrase.isEmpty() || keys.isEmpty())
                        continue;
                    // Only the first code point is used; the query's length(phrase) = 1 already
                    // limits the rows to single characters.
                    const char32_t cp = phrase.toUcs4().value(0);
                    if (cp < 0x2E80) // letters, digits and punctuation keep their own spelling
                        continue;
                    const char c = baseLetter(keys);
                    if (!c)
                        continue;
                    // Ranks compare by code length first, then by frequency: "ggll" with frequency
                    // 1 beats "gg" with frequency 5. On a tie the code seen first stays, and
                    // m_wubi takes the winner's first key.
                    const QPair<int, qlonglong> rank(keys.size(), q.value(2).toLongLong());
                    auto found = best.find(cp);
                    if (found == best.end() || rank > *found) {
                        best.insert(cp, rank);
                        m_wubi.insert(cp, c);
                    }
                }
            }
        }
    }
    // removeDatabase runs after the inner block has destroyed db and q. Qt warns, and keeps the
    // connection, if a QSqlDatabase for it still exists.
    QSqlDatabase::removeDatabase(name);
}

QString InputCodes::codeOf(const QString& name, const QHash<char32_t, char>& letters) const
{
    if (letters.isEmpty())
        return {};
    // The width is read once for the run; like instance(), the function-local static is
    // initialised only once even across threads.
    static const int width = codeWidth();
    QString code;
    code.reserve(width);
    for (const char32_t c : name.toUcs4()) {
        if (code.size() >= width)
            break;
        // ASCII is handled without the tables: capitals are lowered, letters and digits are kept,
        // and spaces and punctuation are dropped, so "Ab-3" gives "ab3".
        if (c < 0x80) {
            if (c >= 'A' && c <= 'Z')
                code += QChar(char16_t(c - 'A' + 'a'));
            else if (isCodeChar(c))
                code += QChar(char16_t(c));
            continue;
        }
        const auto found = letters.constFind(c);
        if (found != letters.constEnd()) {
            code += QChar(*found);
            continue;
        }
        // Full-width letters and digits count as their plain forms, Latin
        // letters with accents as their base letters.
        const QString plain = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD).toLower();
        // The width check is repeated here because one character can decompose into several.
        for (const QChar p : plain)
            if (isCodeChar(p.unicode()) && code.size() < width)
                code += p;
    }
    return code;
}

QString InputCodes::pinyin(const QString& name) const { return codeOf(name, m_pinyin); }
QString InputCodes::wubi(const QString& name) const { return codeOf(name, m_wubi); }

QString InputCodes::afterRename(const QString& oldName, const QString& newName, const QString& current,
                                const QHash<char32_t, char>& letters) const
{
    // Without the source the box is left untouched, in line with codeOf's empty result.
    if (letters.isEmpty())
        return current;
    // The box follows the rename only if it is blank or equals the old name's code, meaning the
    // user never edited it. If "ab" is renamed "abc" and the box holds "ab", the result is "abc";
    // a typed "xyz" stays.
    if (current.trimmed().isEmpty() || current.trimmed() == codeOf(oldName, letters))
        return codeOf(newName, letters);
    return current;
}

QString InputCodes::pinyinAfterRename(const QString& oldName, const QString& newName, const QString& current) const
{
    return afterRename(oldName, newName, current, m_pinyin);
}

QString InputCodes::wubiAfterRename(const QString& oldName, const QString& newName, const QString& current) const
{
    return afterRename(oldName, newName, current, m_wubi);
}

namespace inputcodes {
namespace {

// A row is pending when either code is missing or whitespace only; coalesce makes NULL count as
// empty.
const char* const kEmpty = "(coalesce(trim(拼音码), '') = '' or coalesce(trim(五笔码), '') = '')";

} // namespace

int pendingCount(Store& store)
{
    // Rows with blank names are left out, as fillEmpty does, so fillEmpty's progress can be shown
    // against this total.
    return store.scalar(QString("select count(*) from goods where %1 and coalesce(trim(名称), '') <> ''").arg(kEmpty))
        .toInt();
}

int fillEmpty(Store& store, const InputCodes& codes, const Progress& progress)
{
    // With neither table there is nothing to compute, so no transaction or temporary table is
    // made.
    if (!codes.hasPinyin() && !codes.hasWubi())
        return 0;
    constexpr int kBatch = 2000;
    int seen = 0, changed = 0;
    // Every batch is written inside this one transaction, which is committed only after the last
    // batch; a StoreError thrown midway skips the commit.
    Transaction tx(store);
    // The codes of a batch are gathered in a table of this station and
    // written with one statement, so the search index takes the batch in
    // one piece rather than a row at a time.
    store.exec("create temp table fill_codes (rid INTEGER PRIMARY KEY, 拼音码 TEXT, 五笔码 TEXT)");
    // Read by rowid a batch at a time: a large catalogue never sits in memory
    // whole, and rows written already are not read again.
    qlonglong last = std::numeric_limits<qlonglong>::min();
    // last starts below every rowid so the first query takes the lowest rows. It then advances to
    // the highest rid read, so rows that stay empty are not read again either.
    for (;;) {
        const QList<QVariantMap> batch =
            store.rows(QString("select rowid as rid, 名称, 拼音码, 五笔码 from %1 where rowid > :last and %2 "
                               "and coalesce(trim(名称), '') <> '' order by rowid limit %3")
                           .arg(schema::kGoods, kEmpty)
                           .arg(kBatch),
                       {{"last", last}});
        if (batch.isEmpty())
            break;
        {
            QSqlQuery stage(store.db());
            if (!stage.prepare("insert into fill_codes (rid, 拼音码, 五笔码) values (?, ?, ?)"))
                throw StoreError(stage.lastError().text());
            for (const QVariantMap& r : batch) {
                // last is set before the touched check, so a row that gets no code still moves the
                // window forward.
                last = r.value("rid").toLongLong();
                const QString name = r.value("名称").toString();
                QVariant py = r.value("拼音码"), wb = r.value("五笔码");
                bool touched = false;
                // Only an empty code is filled. A code already present is staged unchanged, so the
                // update below rewrites it with its own value.
                if (py.toString().trimmed().isEmpty() && codes.hasPinyin()) {
                    const QString code = codes.pinyin(name);
                    if (!code.isEmpty()) {
                        py = code;
                        touched = true;
                    }
                }
                if (wb.toString().trimmed().isEmpty() && codes.hasWubi()) {
                    const QString code = codes.wubi(name);
                    if (!code.isEmpty()) {
                        wb = code;
                        touched = true;
                    }
                }
                // Rows where neither code could be made are not staged, so the update leaves them
                // as they are.
                if (!touched)
                    continue;
                stage.bindValue(0, last);
                stage.bindValue(1, py);
                stage.bindValue(2, wb);
                if (!stage.exec())
                    throw StoreError(stage.lastError().text());
                ++changed;
            }
        }
        // One statement copies all staged codes into goods; rows without an entry in fill_codes
        // are untouched.
        store.exec(
            QString(
                "update %1 set 拼音码 = f.拼音码, 五笔码 = f.五笔码 from fill_codes f where %1.rowid = f.rid")
                .arg(schema::kGoods));
        // Emptying the staging table keeps each batch's update to that batch's own rows.
        store.exec("delete from fill_codes");
        // seen counts rows read, not rows changed: with 4500 pending rows, progress reports 2000,
        // 4000 and 4500.
        seen += batch.size();
        if (progress)
            progress(seen);
    }
    // The temp table is dropped before the commit, so a later call on the same connection can
    // create it again.
    store.exec("drop table fill_codes");
    tx.commit();
    return changed;
}

} // namespace inputcodes

} // namespace xmpos
