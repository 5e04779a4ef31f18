#pragma once
// Several tills selling at once from one Store: each station is a process
// of its own (xmpos_station) committing sales through the same code as the
// sale window, and the Store is checked afterwards for what a shop must be
// able to trust: no number twice, no document without its lines or lines
// without their document, and every product's stock equal to its start
// less what the committed lines took.

#include <QString>
#include <QStringList>

namespace xmpos {
class Store;
}

namespace xmpos::stations {

// The products the stations sell, each with the same stock to start from.
inline constexpr int kProducts = 40;
inline constexpr double kStartStock = 1000000;
void stockShop(Store& store);

// One station: `sales` sales of 2 to 5 lines over the shop's products,
// committed one after another. Writes "OK <number> <ms>" for each committed
// sale and "FAIL <message>" for each one that was not, on standard output.
int runStation(const QString& address, int sales, quint32 seed);

// What is wrong with the Store, none when it is sound.
QStringList problems(Store& store);

struct StationOutput {
    QStringList numbers;   // committed document numbers
    QList<double> commitMs; // time of each commit
    QStringList failures;
};
StationOutput parseOutput(const QByteArray& output);

} // namespace xmpos::stations
