// xmposrender: draws the first page of a printout from a Store, so that a
// shop editing a layout file can look at it without printing, and draws the
// program's windows as they look on a screen of a given size.
//   xmposrender barcodes STORE OUT.png   the barcode sheet of the first product
//   xmposrender tags STORE OUT.png       the price tags of every product
//   xmposrender screens STORE OUTDIR WIDTHxHEIGHT
//                                        every main window, one PNG each
//   xmposrender escpos STREAM OUT.txt    what a receipt stream captured from
//                                        [receipt] printer= (a plain file) prints

#include "devices/escpos.h"
#include "masterdata/labels.h"
#include "print/pagepainter.h"
#include "print/printerror.h"
#include "print/report.h"
#include "screenshots.h"
#include "store/store.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

using namespace xmpos;

int main(int argc, char* argv[])
{
    // The windows need their own application on a screen of the asked size.
    if (argc > 1 && QByteArray(argv[1]) == "screens")
        return screenshots::run(argc, argv);
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == "escpos") {
        QFile in(args[2]);
        QFile out(args[3]);
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            std::fprintf(stderr, "无法读取 %s 或写入 %s\n", qPrintable(args[2]), qPrintable(args[3]));
            return 1;
        }
        out.write(devices::decodeEscPos(in.readAll()).toUtf8());
        return 0;
    }
    if (args.size() != 4 || (args[1] != "barcodes" && args[1] != "tags")) {
        std::fputs("用法: xmposrender barcodes|tags 数据库 输出.png\n"
                   "      xmposrender screens 数据库 输出文件夹 宽x高\n"
                   "      xmposrender escpos 小票打印流 输出.txt\n", stderr);
        return 2;
    }
    try {
        auto store = Store::open(args[2]);
        const QString dir = QFileInfo(args[2]).absolutePath();
        const QList<QVariantMap> products = store->rows("select * from goods order by 编号");
        print::Report r = args[1] == "barcodes" ? print::Report::loadOrBuiltIn(dir, "tmdy.fr3")
                                                : print::Report::loadOrBuiltIn(dir, "spbq.fr3");
        if (args[1] == "barcodes") {
            r.setRows("tmdybdst", labels::barcodeSheet(products.value(0), 72, true));
        } else {
            r.setText("mc", store->scalar("select 公司名称 from sysset").toString());
            r.setRows("spbqbdst", labels::priceTags(products));
        }
        const print::Document doc = r.render();
        if (doc.pages.isEmpty() || !print::pageImage(doc.pages.first(), 150).save(args[3])) {
            std::fprintf(stderr, "无法写入 %s\n", qPrintable(args[3]));
            return 1;
        }
    } catch (const StoreError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    } catch (const print::PrintError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
