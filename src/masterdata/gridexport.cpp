/*
 * Writes a list to an .xlsx workbook with libxlsxwriter, every cell as a string, and reports
 * failures as Chinese messages instead of throwing.
 */
#include "masterdata/gridexport.h"

#include <QDir>
#include <QFile>

#include <xlsxwriter.h>

namespace xmpos {

// Every whitespace character goes, inside the title too: "售 价" becomes "售价".
QString exportTitle(const QString& title)
{
    QString t;
    for (QChar c : title)
        if (!c.isSpace())
            t += c;
    return t;
}

QString writeGridWorkbook(const QString& path, const QString& sheetTitle, const QStringList& titles,
                          const QList<QStringList>& rows)
{
    const QString shown = QDir::toNativeSeparators(path);
    // The library gets the local 8-bit file name, while messages show the path with native
    // separators.
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook* workbook = workbook_new(file.constData());
    if (!workbook)
        return QString("无法建立文件 %1，请检查文件夹是否存在、是否有写入权限。").arg(shown);

    const QByteArray sheetName = sheetTitle.toUtf8();
    // An empty title, or one the library refuses as a sheet name, leaves the sheet with the
    // library's default name; cell C1 still gets the title as given.
    const bool nameOk = !sheetTitle.isEmpty() &&
                        workbook_validate_sheet_name(workbook, sheetName.constData()) == LXW_NO_ERROR;
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nameOk ? sheetName.constData() : nullptr);
    if (!sheet) {
        workbook_close(workbook);
        return QString("无法在文件 %1 中建立工作表。").arg(shown);
    }

    auto put = [&](int row, int column, const QString& text) {
        const QByteArray utf8 = text.toUtf8();
        worksheet_write_string(sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column), utf8.constData(),
                               nullptr);
    };
    put(0, 2, sheetTitle);
    // The header row is written only when there are data rows.
    if (!rows.isEmpty())
        for (int c = 0; c < titles.size(); ++c)
            put(1, c, exportTitle(titles[c]));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            put(2 + r, c, rows[r][c]);

    // Closing is what writes the file, so write errors only show up here.
    const lxw_error result = workbook_close(workbook);
    if (result != LXW_NO_ERROR)
        return QString("导出到文件 %1 失败：%2").arg(shown, QString::fromUtf8(lxw_strerror(result)));
    return {};
}

} // namespace xmpos
