// One till for the load runs: xmpos_station ADDRESS SALES SEED
// (see stations.h).

#include "stations.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fputs("usage: xmpos_station ADDRESS SALES SEED\n", stderr);
        return 2;
    }
    return xmpos::stations::runStation(args[1], args[2].toInt(), args[3].toUInt());
}
