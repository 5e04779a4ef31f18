#pragma once

namespace xmpos {

class Store;

// Runs a multi-statement change as one unit: commit() makes it permanent;
// leaving the scope without commit() (an exception, an early return) rolls
// every statement back. The write lock is taken at the start, so two
// stations never interleave their changes.
class Transaction {
public:
    explicit Transaction(Store& store);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Store& m_store;
    bool m_done = false;
};

} // namespace xmpos
