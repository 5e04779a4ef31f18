#pragma once
// What the Store cannot hold: how to reach it and where the station's devices
// are. Read from xmpos.ini beside the program; a missing file means defaults.

#include <QString>
#include <QStringList>

namespace xmpos {

enum class ScaleContent {
    Price,  // the figure is the label's amount in fen
    Weight, // the figure is the weight in grams
};

// How this shop's scales write their codes (xmpos.ini, section [scale]).
struct ScaleFormat {
    QStringList flags; // none: scale codes are not read
    int productDigits = 5;
    int valueDigits = 5;
    ScaleContent content = ScaleContent::Price;

    // Flags and lengths fit in the 12 digits before the check digit; checked
    // beside the reading of the codes (catalogue/scalecode.cpp).
    bool usable() const;
};

struct Settings {
    // [store] backend: "sqlite" (the file beside the program) or "postgresql"
    // (a shop server shared by several machines, reached through
    // [store] connection, a libpq connection string such as
    // "service=shop" or "host=backoffice dbname=shop user=till1", or a
    // postgresql:// URI; the password belongs in ~/.pgpass or pg_service.conf).
    QString storeBackend = "sqlite";
    QString storeConnection;
    // Credentials of the former shop server, kept readable for old ini files;
    // a PostgreSQL Store takes its login from the connection alone.
    QString storeUser = "dv";
    QString storePassword = "qelvunbax#((%";
    // [station] till: this till's number (机号), which the sale window starts
    // with and every sale records; each station's own ini says it.
    QString tillNumber;
    QString cashDrawerDevice = "/dev/lp0"; // the port the shop calls "LPT1"
    QString com1Device = "/dev/ttyS0";
    QString com2Device = "/dev/ttyS1";
    // When set, printouts become PDF files in this folder instead of going to a printer.
    QString pdfFolder;
    // The most change (元) the counter gives back in cash; a paid amount that
    // would give more is refused as a slip of the hand or a scanned code.
    double maxChange = 2000.0;
    // How the shop's weighing scales write their EAN-13 codes ([scale]); no
    // flags means scale codes are looked up as any other code.
    ScaleFormat scale;
    // A thermal receipt printer written directly in ESC/POS ([receipt]):
    // its device file (none: receipts go through the report engine), its
    // paper width in mm (58 or 80) and whether the cash drawer hangs on it.
    QString receiptPrinter;
    int receiptWidth = 58;
    bool drawerOnReceiptPrinter = false;

    static QString fileName();
    static Settings load(const QString& programDir);

    // The server's address when the Store is on PostgreSQL, empty for the file.
    QString serverAddress() const;
    // Why the [store] settings name no Store (a backend this program does
    // not know, a server without its connection), in Chinese; empty when
    // they are fine. Such settings open nothing rather than a Store the
    // shop did not mean.
    QString storeProblem() const;

    // The device file of a port name as the shop types it ("COM1", "COM2").
    QString serialDevice(const QString& portName) const;
};

} // namespace xmpos
