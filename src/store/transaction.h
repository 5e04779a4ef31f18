#pragma once

namespace xmpos {

class Store;

// Runs a multi-statement change as one unit: commit() makes it permanent;
// leaving the scope without commit() (an exception, an early return) rolls
// every statement back. The write lock is taken at the start, so two
// stations never interleave their changes.
class Transaction {
public:
    // Write (the default) takes the write lock at once. Snapshot reads the
    // shared tables as they stand at one moment and writes nothing but the
    // connection's own temporary tables, without the write lock, so other
    // stations go on committing while a long report runs.
    enum class Mode { Write, Snapshot };

    explicit Transaction(Store& store, Mode mode = Mode::Write);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    void rollback();

    Store& m_store;
    bool m_done = false;
};

} // namespace xmpos
