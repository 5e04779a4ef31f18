/*
 * Loads a layout and collects what the program supplies for it: texts for named objects, rows per
 * dataset, images and the print time. It turns these into a page document for preview, PDF or
 * printing. A layout comes from a file beside the program, from the built-in resources, or from
 * XML in memory, and the layout is shared, never changed. withSampleData copies the report and
 * adds made-up rows and texts wherever the program has supplied nothing.
 */
#include "print/report.h"

#include "print/pagepainter.h"
#include "print/printerror.h"
#include "print/renderer.h"
#include "session/settings.h"
#include "store/clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

// Resources of a static library register only when asked to.
static void registerBuiltInLayouts()
{
    // A function-local static runs its initializer only once, even across threads, so the
    // resources are registered once.
    static const bool done = [] {
        Q_INIT_RESOURCE(layouts);
        return true;
    }();
    Q_UNUSED(done);
}

namespace xmpos::print {
namespace {

QString builtInPath(const QString& fileName) { return QStringLiteral(":/layouts/") + fileName; }

QByteArray readFile(const QString& path, const QString& fileName)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw PrintError(QStringLiteral("打印模板文件“%1”无法读取：%2").arg(fileName, f.errorString()));
    return f.readAll();
}

} // namespace

Report::Report(std::shared_ptr<const Layout> layout, QString baseDir)
    : m_layout(std::move(layout)), m_baseDir(std::move(baseDir))
{
    // Defaults to the time of loading until setNow replaces it.
    m_input.printedAt = QDateTime::currentDateTime();
}

Report Report::fromXml(const QByteArray& xml, const QString& fileName, const QString& baseDir)
{
    return Report(std::make_shared<const Layout>(parseLayout(xml, fileName)), baseDir);
}

Report Report::load(const QString& programDir, const QString& fileName)
{
    const QString path = QDir(programDir).filePath(fileName);
    // A missing file is reported by name, before any attempt to read it.
    if (!QFileInfo(path).isFile())
        throw PrintError(QStringLiteral("找不到打印模板文件“%1”，无法打印。").arg(fileName));
    return fromXml(readFile(path, fileName), fileName, programDir);
}

Report Report::loadOrBuiltIn(const QString& programDir, const QString& fileName)
{
    // exists() is also true for a directory of that name; load then rejects it with its isFile
    // check.
    if (QFileInfo(QDir(programDir).filePath(fileName)).exists())
        return load(programDir, fileName);
    return builtIn(fileName);
}

bool Report::hasBuiltIn(const QString& fileName)
{
    // The resources must be registered before the existence check, or every built-in name would
    // look missing.
    registerBuiltInLayouts();
    return QFile::exists(builtInPath(fileName));
}

Report Report::builtIn(const QString& fileName)
{
    if (!hasBuiltIn(fileName))
        throw PrintError(QStringLiteral("程序中没有内置的打印模板“%1”。").arg(fileName));
    // With this base directory, relative image sources in a built-in layout resolve to
    // ":/layouts/…" in the resources.
    return fromXml(readFile(builtInPath(fileName), fileName), fileName, QStringLiteral(":/layouts"));
}

// Setting a name again replaces the earlier text.
void Report::setText(const QString& name, const QString& text) { m_input.texts.insert(name, text); }

void Report::setTexts(const QMap<QString, QString>& texts)
{
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        setText(it.key(), it.value());
}

QString Report::text(const QString& name) const
{
    // A text set by the program wins over the layout object's own content; a name found in neither
    // gives an empty string.
    if (m_input.texts.contains(name))
        return m_input.texts.value(name);
    const LayoutObject* o = m_layout->object(name);
    return o ? o->content : QString();
}

void Report::setRows(const QString& dataset, const QList<QVariantMap>& rows) { m_input.datasets.insert(dataset, rows); }

void Report::setImage(const QString& name, const QImage& image) { m_input.images.insert(name, image); }

Document Report::render() const
{
    RenderInput in;
    in.texts = m_input.texts;
    in.datasets = m_input.datasets;
    in.images = m_input.images;
    in.printedAt = m_input.printedAt;
    in.baseDir = m_baseDir;
    // The base directory is the only part of the input not kept in m_input.
    return print::render(*m_layout, in);
}

void Report::exportPdf(const QString& path) const
{
    // The PDF title is the layout's title, or the file name when the title is empty.
    writePdf(render(), path, m_layout->title.isEmpty() ? fileName() : m_layout->title);
}

QString Report::print(const Settings& settings) const
{
    const Document doc = render();
    // A non-blank PDF folder replaces the printer entirely, so no default printer is needed in
    // that case.
    if (!settings.pdfFolder.trimmed().isEmpty()) {
        QDir dir(settings.pdfFolder.trimmed());
        if (!dir.mkpath("."))
            throw PrintError(QStringLiteral("无法创建PDF文件夹“%1”。").arg(dir.absolutePath()));
        // The file is named after the layout file and the print time (yyyyMMdd_HHmmss). When that
        // file already exists, _2, _3 and so on are tried until a free name is found.
        const QString base = QFileInfo(fileName()).completeBaseName() + "_" +
                             m_input.printedAt.toString(QStringLiteral("yyyyMMdd_HHmmss"));
        QString path = dir.filePath(base + ".pdf");
        for (int n = 2; QFileInfo::exists(path); ++n)
            path = dir.filePath(QStringLiteral("%1_%2.pdf").arg(base).arg(n));
        writePdf(doc, path, m_layout->title.isEmpty() ? fileName() : m_layout->title);
        return path;
    }
    // Only the default printer is used, and no dialog is shown.
    if (QPrinterInfo::defaultPrinter().isNull())
        throw PrintError(QStringLiteral("没有安装默认打印机，无法打印。请先安装打印机并设为默认打印机。"));
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    printer.setDocName(m_layout->title.isEmpty() ? fileName() : m_layout->title);
    printDocument(doc, printer);
    return {};
}

Report Report::withSampleData() const
{
    // The copy shares the same immutable layout and copies the program's inputs.
    Report sample = *this;
    // Fields the data bands read, with a guess at which of them are numbers.
    static const QRegularExpression expr(QStringLiteral("\\[([^\\]|]+)(?:\\|([^\\]]*))?\\]"));
    static const QStringList variables = {"页", "总页数", "行号", "打印日期", "打印时间"};
    // Fields summed anywhere, and the usual quantity and money columns, are numbers.
    QStringList numeric = {"数量", "金额", "售价", "进价", "折扣", "会员价", "批发价", "仓库数量"};
    // Columns named as quantities, amounts, prices or profits are numbers too
    // (进货数量, 销售退货金额, 实际利润): a sample must show figures there,
    // not the column's name.
    static const QStringList numericEndings = {"数量", "金额", "价", "利润", "成本", "余额", "积分"};
    auto isNumeric = [&](const QString& key) {
        if (numeric.contains(key))
            return true;
        for (const QString& end : numericEndings)
            if (key.endsWith(end))
                return true;
        return false;
    };
    for (const Band& band : m_layout->bands)
        for (const LayoutObject& o : band.objects) {
            auto it = expr.globalMatch(o.content);
            while (it.hasNext()) {
                // The first pass collects every summed field in every band, so that a field summed
                // in a summary band is treated as a number in the data band too.
                const QString key = it.next().captured(1).trimmed();
                if (key.startsWith("sum:"))
                    numeric << key.mid(4).trimmed();
            }
        }
    for (const Band& band : m_layout->bands) {
        // Datasets the program has already filled keep their real rows.
        if (band.type != Band::Type::Data || m_input.datasets.contains(band.dataset))
            continue;
        QMap<QString, bool> fields;
        for (const LayoutObject& o : band.objects) {
            auto it = expr.globalMatch(o.content);
            while (it.hasNext()) {
                const auto m = it.next();
                const QString key = m.captured(1).trimmed();
                if (variables.contains(key) || key.startsWith("sum:"))
                    continue;
                // A field counts as a number when it was one earlier, when its name marks it as
                // one, or when it has a format, either its own after '|' or the object's.
                fields[key] = fields.value(key) || isNumeric(key) ||
                              !(m.captured(2).isEmpty() && o.format.isEmpty());
            }
        }
        QList<QVariantMap> rows;
        // Three rows, or three rows per column in a multi-column band.
        const int count = band.columns > 1 ? band.columns * 3 : 3;
        for (int i = 0; i < count; ++i) {
            QVariantMap row;
            for (auto f = fields.cbegin(); f != fields.cend(); ++f) {
                if (f.key() == QStringLiteral("编号"))
                    row[f.key()] = QStringLiteral("690123456789%1").arg(QStringList{"2", "9", "6"}[i % 3]);
                else if (f.value())
                    row[f.key()] = f.key() == QStringLiteral("折扣") ? 1.0 : 12.5 * (i + 1);
                else
                    row[f.key()] = QStringLiteral("%1%2").arg(f.key()).arg(i + 1);
            }
            rows << row;
        }
        sample.setRows(band.dataset, rows);
    }
    // Named objects the program fills: a Chinese stand-in for what it prints
    // there, never the object's own (pinyin) name.
    static const QMap<QString, QString> standIns = {
        {"zdr", "2"},          {"syy", "2 收银员"},    {"czy", "2"},          {"djbh", "XS2026031500001"},
        {"gys", "供应商名称"}, {"ck", "主仓库"},       {"rq", "2026-03-15"},  {"fd", "2026-03-01"},
        {"td", "2026-03-31"},  {"dyrq", "2026-03-15 09:30:00"},               {"mc", "公司名称"},
        {"csmc", "公司名称"},  {"dz", "公司地址"},     {"dh", "电话号码"},    {"tel", "电话号码"},
        {"fax", "传真号码"},   {"rem", "备注"},        {"sm", "欢迎再次光临"}, {"fl", "商品类别"},
        {"memo13", "说明"},    {"ysje", "37.50"},      {"ssje", "50.00"},     {"zhje", "12.50"},
        {"zjs", "3"}};
    for (const QString& name : m_layout->objectNames()) {
        // Only empty objects the program has not set get a sample text; objects with content of
        // their own keep it.
        if (m_input.texts.contains(name) || !m_layout->object(name)->content.trimmed().isEmpty())
            continue;
        if (name == QStringLiteral("bt"))
            sample.setText(name, m_layout->title);
        else
            sample.setText(name, standIns.value(name, QStringLiteral("示例")));
    }
    return sample;
}

} // namespace xmpos::print
