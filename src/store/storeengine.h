#pragma once
// What differs between the two engines a Store lives on (a SQLite file, a
// PostgreSQL database), in one place. The rest of the program asks the
// Store's engine for what it needs instead of telling the engines apart:
// the SQL a few statements add, the copies of a whole Store (backups and
// safety copies), their checks, and bringing one back.

#include "store/storeaddress.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace xmpos {

class Store;
namespace schema {
struct Table;
}

class StoreEngine {
public:
    virtual ~StoreEngine() = default;

    static const StoreEngine& of(Engine engine);
    static const StoreEngine& of(const Store& store);
    // The engine of a Store address (see storeaddress.h).
    static const StoreEngine& at(const QString& address);
    // Every engine, SQLite first: where a folder may hold the copies of either.
    static QList<const StoreEngine*> all();

    // --- Statements

    // What a select adds so the rows it reads stay locked to the end of the
    // transaction, whatever other writers the engine lets in meanwhile.
    virtual QString rowLock() const = 0;
    // The column a temporary table needs so its rowid numbers the rows in
    // the order they came; empty where every table has one by itself.
    virtual QString rowOrderColumn() const = 0;
    // Whether the engine's own indexes answer a "contains" comparison on
    // the catalogue, so the search table is never needed.
    virtual bool indexesContains() const = 0;
    // After rows were copied in with their counter values: new rows go on
    // from the greatest of them.
    virtual void continueCounters(Store& store, const schema::Table& table) const = 0;

    // --- Addresses

    // Whether the address already holds a database (a server database
    // counts once it holds the schema).
    virtual bool exists(const QString& address) const = 0;
    // Takes away what Store::create made at the address, once its Store is
    // closed.
    virtual void discardNew(const QString& address) const = 0;
    // The folder of the Store's file; empty for a database on a server.
    virtual QString folderOf(const QString& address) const = 0;

    // --- Copies of a whole Store

    // The file name of a copy in a folder ("xmpos.mdb", "xmpos.dump").
    virtual QString copyFileIn(const QString& folder) const = 0;
    // Writes a consistent copy of the open Store to file (which must not
    // exist); other stations may go on working meanwhile. Throws StoreError.
    virtual void copyTo(Store& store, const QString& file) const = 0;
    // Checks, without changing it, that the file is a sound copy of a Store
    // of this system. Empty when it is, else the reason for the user.
    virtual QString checkCopy(const QString& file) const = 0;
    // Removes a copy file with whatever side files the engine left beside it.
    virtual void removeCopy(const QString& file) const = 0;
    // Removes the side files the engine may have left beside a file nobody
    // has open, which a new copy of that name would otherwise read.
    virtual void removeSideFiles(const QString& file) const = 0;

    // Keeps a copy of the Store (in the file newFile names, checked) and
    // then runs change inside a write transaction, so that nothing another
    // station commits falls between the two. Returns the copy's file;
    // throws StoreError, after discard(file) for a copy that is not kept;
    // busy is the reason given when other stations never stop writing.
    virtual QString copyThenChange(Store& store, const std::function<QString()>& newFile,
                                   const std::function<void(const QString&)>& discard,
                                   const std::function<void()>& change, const QString& busy) const = 0;

    // --- Bringing a copy back

    // Checks the copy at from and, where the engine needs it, takes it in
    // beside the Store at address, so that what is brought back cannot
    // change meanwhile. Empty on success, else the reason.
    virtual QString stage(const QString& address, const QString& from) const = 0;
    // The file stage() left to bring back from.
    virtual QString staged(const QString& address, const QString& from) const = 0;
    // Removes what stage() took in; the copy at from is left alone.
    virtual void discardStaged(const QString& address) const = 0;

    // The Store at an address kept from every other connection while its
    // contents are replaced. Belongs to the thread that makes it.
    class SoleUse {
    public:
        virtual ~SoleUse() = default;
        // The other connections that keep the Store from being ours alone.
        virtual QString busy() const = 0;
        // Why the Store could not be reached at all.
        virtual QString problem() const = 0;
        // Writes a consistent, checked copy of the Store to file. Empty on
        // success, else the reason.
        virtual QString copyTo(const QString& file) = 0;
        // Replaces the Store's contents by the staged copy's as one change:
        // on a failure the Store is as it was. Empty on success.
        virtual QString replaceBy(const QString& staged) = 0;
    };
    virtual std::unique_ptr<SoleUse> takeSoleUse(const QString& address) const = 0;
};

} // namespace xmpos
