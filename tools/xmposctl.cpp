// xmposctl: the shop's command-line tool for Stores.
//   xmposctl init PATH          a new, empty Store
//   xmposctl init --demo PATH   a new Store with a small demonstration shop

#include "app/newstore.h"
#include "store/storeerror.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

namespace {

int usage()
{
    std::fputs("用法: xmposctl init [--demo] 文件路径\n"
               "  init          新建一个空的数据库（含管理员 2，密码 2）\n"
               "  --demo        同时加入演示用的商品、客户、供应商和会员\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.takeFirst() != "init")
        return usage();
    xmpos::NewStoreOptions options;
    if (!args.isEmpty() && args.first() == "--demo") {
        options.demo = true;
        args.removeFirst();
    }
    if (args.size() != 1)
        return usage();
    // An empty name would make the engine open a passing temporary database
    // and report a Store that was never written.
    if (args.first().trimmed().isEmpty()) {
        std::fputs("xmposctl: 文件路径不能为空。\n", stderr);
        return 2;
    }
    try {
        xmpos::createNewStore(args.first(), options);
    } catch (const xmpos::StoreError& e) {
        std::fprintf(stderr, "xmposctl: %s\n", qPrintable(e.message()));
        return 1;
    }
    std::printf("已建立数据库 %s\n", qPrintable(args.first()));
    return 0;
}
