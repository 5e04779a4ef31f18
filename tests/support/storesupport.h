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

// A new Store file in its own temporary folder, opened once.
class TestStore {
public:
    explicit TestStore(bool demo = false);

    Store& operator*() { return *m_store; }
    Store* operator->() { return m_store.get(); }
    Store& store() { return *m_store; }
    std::unique_ptr<Store> take() { return std::move(m_store); }

    QString dir() const { return m_dir.path(); }
    QString path() const { return Store::pathIn(m_dir.path()); }
    // A second station on the same file.
    std::unique_ptr<Store> openAnother() const { return Store::open(path()); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Store> m_store;
};

// The source tree's layouts/ folder.
QString sourceLayoutsDir();

} // namespace xmpos::test
