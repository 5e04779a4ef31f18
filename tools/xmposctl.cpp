// xmposctl: the shop's command-line tool for Stores.
//   xmposctl init [--demo] PATH|--store ADDRESS   a new Store (empty, or with a demonstration shop)
//   xmposctl copy FROM TO                         a whole Store into a new one (file ↔ server)
// ADDRESS names a PostgreSQL database: "pg:service=shop", "pg:host=… dbname=…"
// or a postgresql:// URI; anything else is a SQLite file.

#include "admin/storecopy.h"
#include "app/newstore.h"
#include "store/store.h"
#include "store/storeaddress.h"
#include "store/storeerror.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

namespace {

int usage()
{
    std::fputs("用法: xmposctl init [--demo] 文件路径\n"
               "      xmposctl init [--demo] --store 数据库地址\n"
               "      xmposctl copy 原数据库 新数据库\n"
               "  init          新建一个空的数据库（含管理员 2，密码 2）\n"
               "  --demo        同时加入演示用的商品、客户、供应商和会员\n"
               "  --store       在 PostgreSQL 服务器的空数据库中建立，地址如 pg:service=shop、\n"
               "                pg:host=服务器 dbname=shop user=xmpos 或 postgresql://服务器/shop\n"
               "  copy          把整个数据库（文件或服务器）复制到一个新的或空的数据库，\n"
               "                复制后核对每个表的行数和金额合计\n",
               stderr);
    return 2;
}

int fail(const QString& message)
{
    std::fprintf(stderr, "xmposctl: %s\n", qPrintable(message));
    return 1;
}

int init(QStringList args)
{
    xmpos::NewStoreOptions options;
    QString address;
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        if (a == "--demo") {
            options.demo = true;
        } else if (a == "--store") {
            if (args.isEmpty())
                return usage();
            address = xmpos::serverAddress(args.takeFirst());
        } else if (address.isNull()) {
            address = a;
        } else {
            return usage();
        }
    }
    // An empty name would make the engine open a passing temporary database
    // and report a Store that was never written.
    if (address.trimmed().isEmpty()) {
        std::fputs("xmposctl: 文件路径不能为空。\n", stderr);
        return 2;
    }
    if (const QString problem = xmpos::notAStoreAddress(address); !problem.isEmpty())
        return fail(problem);
    try {
        xmpos::createNewStore(address, options);
    } catch (const xmpos::Failure& e) {
        return fail(e.message());
    }
    std::printf("已建立数据库 %s\n", qPrintable(xmpos::describeAddress(address)));
    return 0;
}

int copy(const QStringList& args)
{
    if (args.size() != 2 || args[0].trimmed().isEmpty() || args[1].trimmed().isEmpty())
        return usage();
    try {
        xmpos::copyStore(args[0], args[1], [](const QString& table) {
            std::printf("复制 %s …\n", qPrintable(table));
            std::fflush(stdout);
        });
    } catch (const xmpos::Failure& e) {
        return fail(e.message());
    }
    std::printf("已复制到 %s，每个表的行数和金额合计都已核对。\n", qPrintable(xmpos::describeAddress(args[1])));
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    xmpos::Store::setApplicationName("xmposctl");
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    const QString command = args.takeFirst();
    if (command == "init")
        return init(args);
    if (command == "copy")
        return copy(args);
    return usage();
}
