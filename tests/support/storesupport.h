#pragma once
// Fixtures for tests of the domain alone: a fresh Store made by the same
// code as "xmposctl init" and the fixed moment tests live in. Nothing here
// needs a window, so these tests run without a GUI.

#include "store/clock.h"
#include "store/store.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace xmpos::test {

// The moment every test lives in unless it moves the clock.
QDateTime fixedNow();

// The server the test run started, as a Store address without a database
// ("pg:host=… user=…"), when the tests run against PostgreSQL
// (XMPOS_TEST_SERVER); empty when they run against SQLite files.
QString testServer();
inline bool onServer() { return !testServer().isEmpty(); }

// Runs one statement on its own short-lived connection to a server database
// (making and dropping databases, cutting a till off), apart from every
// Store's connection. Returns the server's error text, empty on success.
QString execOnServer(const QString& address, const QString& sql);

// A new Store in its own temporary folder (a file there, or a database of
// its own on the test server), opened once; a server database is dropped
// with the fixture.
class TestStore {
public:
    explicit TestStore(bool demo = false);
    ~TestStore();
    TestStore(const TestStore&) = delete;
    TestStore& operator=(const TestStore&) = delete;

    Store& operator*() { return *m_store; }
    Store* operator->() { return m_store.get(); }
    Store& store() { return *m_store; }
    std::unique_ptr<Store> take() { return std::move(m_store); }

    QString dir() const { return m_dir.path(); }
    // The Store's address: the file path, or the server database's address.
    QString path() const { return m_address; }
    // A second station on the same file.
    std::unique_ptr<Store> openAnother() const { return Store::open(path()); }

private:
    QTemporaryDir m_dir;
    QString m_address;
    QString m_database; // on the server only
    std::unique_ptr<Store> m_store;
};

// A new database on the test server with nothing in it, dropped with the fixture.
class EmptyServerDatabase {
public:
    EmptyServerDatabase();
    ~EmptyServerDatabase();
    EmptyServerDatabase(const EmptyServerDatabase&) = delete;
    EmptyServerDatabase& operator=(const EmptyServerDatabase&) = delete;
    QString address() const { return m_address; }

private:
    QString m_name;
    QString m_address;
};

// A writer on this connection gives up after 50 ms when another holds the lock.
void waitBriefly(Store& store);

// From now on deleting a row of the table fails on this connection, as a
// failing disk or a lost server would make it fail.
void refuseDeletes(Store& store, const QString& table);

// The source tree's layouts/ folder.
QString sourceLayoutsDir();

} // namespace xmpos::test
