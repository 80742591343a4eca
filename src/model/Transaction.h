#pragma once

class Database;

// One write transaction: begun on construction, rolled back on destruction unless committed, so
// that no way out of a save (a store error, any other exception, a refused COMMIT) can leave the
// connection inside a transaction that every later save would trip over.
class Transaction {
public:
    // Begins an immediate transaction. Throws StoreError.
    explicit Transaction(Database& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Throws StoreError when the commit is refused; the destructor then rolls back.
    void commit();

private:
    Database& database_;
    bool committed_ = false;
};
