// Booking repayments over a party's unpaid documents, oldest first, as one change.

#include "documents.h"
#include "storesupport.h"

#include "records/recordsearch.h"
#include "records/repayment.h"
#include "store/storeerror.h"

using namespace xmpos;
using namespace xmpos::records;

namespace {

// Data columns carry the kind as an int, and this turns it back into its RecordKind.
const RecordKind& kindOf(int k) { return recordKind(DocKind(k)); }

// 欠款金额 is negative for a debt and 还款金额 grows with each payment, so their sum is the open balance
// and 0 means settled, for example -3 + 3 = 0.
double balance(Store& s, const RecordKind& k, const QString& number)
{
    return test::number(s, QString("select 欠款金额 + 还款金额 from %1 where 单据编号 = :n").arg(k.master), {{"n", number}});
}

// The party owes 3 on an older document and 4 on a newer one; the newer one
// was entered first, so the Store's own order is not the date order.
void owesThreeAndFour(Store& s, const RecordKind& k, const QString& party = "甲")
{
    // NEW is inserted before OLD, so only ordering by date puts OLD first. PAID owes nothing and
    // must be passed over.
    test::addDocument(s, k.master, "NEW", "2026-03-10", {{k.party, party}, {"欠款金额", -4.0}});
    test::addDocument(s, k.master, "OLD", "2026-03-01", {{k.party, party}, {"欠款金额", -3.0}});
    test::addDocument(s, k.master, "PAID", "2026-02-01", {{k.party, party}});
}

} // namespace

class TestRepayment : public QObject {
    Q_OBJECT
private:
    // Repayment rows take their date and time from this clock: 2026-03-15 at 09:30:00, as
    // workedExample checks.
    FixedClock clock{test::fixedNow()};

    // Shared data rows: the four document kinds that carry debts, each run through the same
    // checks.
    void kinds()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("sales") << int(DocKind::Sale);
        QTest::newRow("sales returns") << int(DocKind::SaleReturn);
        QTest::newRow("purchases") << int(DocKind::Purchase);
        QTest::newRow("purchase returns") << int(DocKind::PurchaseReturn);
    }

private slots:
    void workedExample_data() { kinds(); }
    void workedExample()
    {
        QFETCH(int, kind);
        const RecordKind& k = kindOf(kind);
        test::TestStore s;
        owesThreeAndFour(*s, k);
        // Paying 5 oldest first settles OLD with 3 and puts the remaining 2 on NEW, leaving -4 + 2
        // = -2. PAID is not touched.
        const RepaymentResult r = applyRepayment(*s, k, "甲", "5", "2", clock);
        QVERIFY(r.ok());
        QCOMPARE(r.booked.size(), 2);
        QCOMPARE(r.booked[0].number, QString("OLD"));
        QCOMPARE(r.booked[0].amount, 3.0);
        QCOMPARE(r.booked[1].number, QString("NEW"));
        QCOMPARE(r.booked[1].amount, 2.0);
        QCOMPARE(balance(*s, k, "OLD"), 0.0);
        QCOMPARE(balance(*s, k, "NEW"), -2.0);
        QCOMPARE(partyTotal(*s, k, "甲").value(), -2.0);
        // 欠款金额 is never touched; 还款金额 grows.
        QCOMPARE(test::number(*s, QString("select 欠款金额 from %1 where 单据编号 = 'NEW'").arg(k.master)), -4.0);

        // One repayment row per document touched, each stamped with the party, the 工号 passed in
        // and the clock's date and time.
        const QList<QVariantMap> rows = repaymentRows(*s, k, "甲");
        QCOMPARE(rows.size(), 2);
        for (const QVariantMap& row : rows) {
            QCOMPARE(row.value(k.party).toString(), QString("甲"));
            QCOMPARE(row.value("工号").toString(), QString("2"));
            QCOMPARE(row.value("日期").toString(), QString("2026-03-15"));
            QCOMPARE(row.value("时间").toString(), QString("09:30:00"));
        }
        QCOMPARE(test::number(*s, QString("select 还款金额 from %1 where 单据编号 = 'OLD'").arg(k.repaymentTable)), 3.0);
        QCOMPARE(test::number(*s, QString("select 还款金额 from %1 where 单据编号 = 'NEW'").arg(k.repaymentTable)), 2.0);
    }

    void amounts_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<double>("oldBalance");
        QTest::addColumn<double>("newBalance");
        QTest::addColumn<int>("rows");
        // 1.5 leaves OLD at -3 + 1.5 = -1.5 and NEW untouched. 7 clears both, and surrounding
        // blanks are ignored.
        QTest::newRow("exactly the oldest") << "3" << 0.0 << -4.0 << 1;
        QTest::newRow("less than the oldest") << "1.5" << -1.5 << -4.0 << 1;
        QTest::newRow("everything") << "7" << 0.0 << 0.0 << 2;
        QTest::newRow("blanks around") << " 3 " << 0.0 << -4.0 << 1;
    }
    void amounts()
    {
        QFETCH(QString, amount);
        QFETCH(double, oldBalance);
        QFETCH(double, newBalance);
        QFETCH(int, rows);
        const RecordKind& k = recordKind(DocKind::Sale);
        test::TestStore s;
        owesThreeAndFour(*s, k);
        QVERIFY(applyRepayment(*s, k, "甲", amount, "2", clock).ok());
        QCOMPARE(balance(*s, k, "OLD"), oldBalance);
        QCOMPARE(balance(*s, k, "NEW"), newBalance);
        QCOMPARE(test::count(*s, "salehk"), rows);
    }

    void allSettledDropsThePartyFromTheDebtors()
    {
        const RecordKind& k = recordKind(DocKind::Sale);
        test::TestStore s;
        owesThreeAndFour(*s, k);
        // A second debtor, so the list still has someone left after 甲 is settled.
        test::addDocument(*s, "saleM", "OTHER", "2026-03-02", {{"客户", "乙"}, {"欠款金额", -1.0}});
        QCOMPARE(debtors(*s, k).size(), 2);
        QVERIFY(applyRepayment(*s, k, "甲", "7", "2", clock).ok());
        const QList<Debtor> left = debtors(*s, k);
        QCOMPARE(left.size(), 1);
        QCOMPARE(left[0].party, QString("乙"));
        QCOMPARE(left[0].total, -1.0);
        QCOMPARE(partyTotal(*s, k, "甲").value(), 0.0);
        // With both documents settled, an unpaid search for 甲 finds nothing.
        QCOMPARE(fetchAll(*s, unpaidSearch(k, {"甲", {}, {}, {}})).size(), 0);
    }

    void wholeFenAreBooked()
    {
        const RecordKind& k = recordKind(DocKind::Sale);
        test::TestStore s;
        owesThreeAndFour(*s, k);
        // One fen is the smallest accepted amount: -3 + 0.01 = -2.99.
        const RepaymentResult r = applyRepayment(*s, k, "甲", "0.01", "2", clock);
        QVERIFY(r.ok());
        QCOMPARE(balance(*s, k, "OLD"), -2.99);
    }

    void centsAddUpExactly()
    {
        const RecordKind& k = recordKind(DocKind::Sale);
        test::TestStore s;
        // 0.1 + 0.2 is not exactly 0.3 as a double. Paying "0.3" must still settle the document
        // and drop it from the unpaid list.
        test::addDocument(*s, "saleM", "D", "2026-03-01", {{"客户", "甲"}, {"欠款金额", -(0.1 + 0.2)}});
        QVERIFY(applyRepayment(*s, k, "甲", "0.3", "2", clock).ok());
        QCOMPARE(balance(*s, k, "D"), 0.0);
        QCOMPARE(fetchAll(*s, unpaidSearch(k, {})).size(), 0);
    }

    void refusedAmountsWriteNothing_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        // Messages are checked by containment, so each row gives only the part that matters.
        QTest::newRow("empty") << "" << int(RepaymentResult::Status::Empty) << "还款金额不能为空!";
        QTest::newRow("blank") << "  " << int(RepaymentResult::Status::Empty) << "还款金额不能为空!";
        QTest::newRow("not a number") << "五元" << int(RepaymentResult::Status::NotANumber) << "五元";
        // 7.01 is one fen more than the total of 3 + 4, which the message names as 7.00.
        QTest::newRow("more than owed") << "7.01" << int(RepaymentResult::Status::MoreThanOwed) << "7.00";
        QTest::newRow("zero") << "0" << int(RepaymentResult::Status::NotPositive) << "还款金额必须大于0";
        QTest::newRow("zero with decimals") << "0.00" << int(RepaymentResult::Status::NotPositive) << "还款金额必须大于0";
        QTest::newRow("negative") << "-1" << int(RepaymentResult::Status::NotPositive) << "“-1”";
        QTest::newRow("negative small") << " -0.5 " << int(RepaymentResult::Status::NotPositive) << "还款金额必须大于0";
        // Money changes hands in whole fen.
        QTest::newRow("a tenth of a fen") << "0.001" << int(RepaymentResult::Status::NotWholeFen) << "只能精确到分";
        QTest::newRow("half a fen") << "0.005" << int(RepaymentResult::Status::NotWholeFen) << "“0.005”";
        QTest::newRow("fen and a fraction") << "1.234" << int(RepaymentResult::Status::NotWholeFen) << "只能精确到分";
        QTest::newRow("exponent") << "1e0" << int(RepaymentResult::Status::NotANumber) << "“1e0”不是有效的金额";
        // An amount beyond the range is refused with the NotANumber status, though its message
        // speaks of the range.
        QTest::newRow("beyond a price's ceiling") << "10000000" << int(RepaymentResult::Status::NotANumber)
                                                  << "还款金额“10000000”超出范围";
        // A long entry is quoted in part, and the verdict is read whole.
        QTest::newRow("long entry") << QString(40, QChar('1')) + "x" << int(RepaymentResult::Status::NotANumber)
                                    << "“1111111111111111…”不是有效的金额";
    }
    void refusedAmountsWriteNothing()
    {
        QFETCH(QString, amount);
        QFETCH(int, status);
        QFETCH(QString, message);
        const RecordKind& k = recordKind(DocKind::Sale);
        test::TestStore s;
        owesThreeAndFour(*s, k);
        const RepaymentResult r = applyRepayment(*s, k, "甲", amount, "2", clock);
        QVERIFY(!r.ok());
        QCOMPARE(int(r.status), status);
        QVERIFY2(r.message.contains(message), qPrintable(r.message));
        // A refusal leaves both balances and the repayment table unchanged.
        QCOMPARE(balance(*s, k, "OLD"), -3.0);
        QCOMPARE(balance(*s, k, "NEW"), -4.0);
        QCOMPARE(test::count(*s, "salehk"), 0);
    }

    void surplusNamesTheOpenTotalForSuppliers()
    {
        const RecordKind& k = recordKind(DocKind::Purchase);
        test::TestStore s;
        owesThreeAndFour(*s, k, "华联");
        // 100 exceeds the 7 owed. For purchases the message speaks of the supplier and names the
        // open total.
        const RepaymentResult r = applyRepayment(*s, k, "华联", "100", "2", clock);
        QCOMPARE(r.status, RepaymentResult::Status::MoreThanOwed);
        QCOMPARE(r.openTotal, 7.0);
        QCOMPARE(r.message, QString("还款金额 100.00 大于该供应商的欠款总额 7.00，请重新输入。"));
        // A party that owes nothing has nothing to repay.
        QCOMPARE(applyRepayment(*s, k, "无名", "1", "2", clock).status, RepaymentResult::Status::MoreThanOwed);
    }

    void otherPartiesAreUntouched()
    {
        const RecordKind& k = recordKind(DocKind::Sale);
        test::TestStore s;
        owesThreeAndFour(*s, k);
        // 甲 also owes on sales returns, and booking sales must leave those untouched.
        owesThreeAndFour(*s, recordKind(DocKind::SaleReturn));
        // 乙's document is the oldest of all, but it belongs to another party and must stay at -9.
        test::addDocument(*s, "saleM", "B", "2026-01-01", {{"客户", "乙"}, {"欠款金额", -9.0}});
        QVERIFY(applyRepayment(*s, k, "甲", "7", "2", clock).ok());
        QCOMPARE(balance(*s, k, "B"), -9.0);
        QCOMPARE(partyTotal(*s, recordKind(DocKind::SaleReturn), "甲").value(), -7.0);
    }

    void storeFailureMidRunBooksNothing()
    {
        const RecordKind& k = recordKind(DocKind::Sale);
        test::TestStore s;
        owesThreeAndFour(*s, k);
        // The second repayment row cannot be written.
        if (test::onServer())
            s->exec("create unique index full_ix on salehk ((1))");
        else
            s->exec("create temp trigger full before insert on salehk when (select count(*) from salehk) >= 1 "
                    "begin select raise(abort, '磁盘已满'); end");
        // The failure surfaces as StoreError. Afterwards both balances and the table are as
        // before, so the first row written was undone too.
        QVERIFY_THROWS_EXCEPTION(StoreError, applyRepayment(*s, k, "甲", "5", "2", clock));
        QCOMPARE(balance(*s, k, "OLD"), -3.0);
        QCOMPARE(balance(*s, k, "NEW"), -4.0);
        QCOMPARE(test::count(*s, "salehk"), 0);
        // The Store is usable again afterwards.
        s->exec(test::onServer() ? "drop index full_ix" : "drop trigger full");
        QVERIFY(applyRepayment(*s, k, "甲", "5", "2", clock).ok());
    }
};

// Runs without a GUI, since these tests call the repayment functions directly.
QTEST_GUILESS_MAIN(TestRepayment)
#include "tst_repayment.moc"
