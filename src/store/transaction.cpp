#include "store/transaction.h"

#include "store/store.h"

#include <QDebug>

namespace xmpos {

Transaction::Transaction(Store& store, Mode mode) : m_store(store)
{
    m_store.exec(mode == Mode::Write ? "BEGIN IMMEDIATE" : "BEGIN");
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    try {
        m_store.exec("ROLLBACK");
    } catch (const StoreError& e) {
        qWarning() << "rollback failed:" << e.message();
    }
}

void Transaction::commit()
{
    m_store.exec("COMMIT");
    m_done = true;
}

} // namespace xmpos
