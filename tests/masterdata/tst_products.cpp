// The product window: quick search, sorting, saving and deleting, keys.

#include "testsupport.h"

#include "masterdata/products.h"
#include "masterdata/ui/scsjform.h"
#include "masterdata/ui/spzlform.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

using namespace xmpos;
using test::child;

namespace {

// Inserts one goods row through named parameters, so codes and names holding quote or percent
// characters go in as plain values. 售价 is derived as cost × 1.3, for example cost 10 gives 13. The
// category defaults to 饮料, so only a caller that passes another category gets a different one.
void addProduct(Store& s, const QString& code, const QString& name, double stock, double cost,
                const QString& category = "饮料")
{
    s.exec("insert into goods (编号, 名称, 仓库数量, 进价, 售价, 分类) values (:bh, :mc, :sl, :jj, :sj, :fl)",
           {{"bh", code}, {"mc", name}, {"sl", stock}, {"jj", cost}, {"sj", cost * 1.3}, {"fl", category}});
}

// The three codes hold the pattern characters % and _, and one name holds a single quote, so the
// search and save tests can see how those characters are treated. With stock 2, 4 and 1 at cost
// 3.5, 6 and 10, the stock values are 7, 24 and 10, which add up to the 41.00 checked in the
// footer test.
void addSample(Store& s)
{
    addProduct(s, "1000", "牛奶", 2, 3.5);
    addProduct(s, "100%", "百分百果汁", 4, 6);
    addProduct(s, "X_1", "O'Brien饼干", 1, 10, "零食");
}

// Sorts the collected 编号 values, so comparisons against the expected lists do not depend on the
// order searchRows returns. The sort is by character code: "100%" comes before "1000" because '%'
// sorts before '0'.
QStringList codes(const QList<QVariantMap>& rows)
{
    QStringList c;
    for (const QVariantMap& r : rows)
        c << r.value("编号").toString();
    c.sort();
    return c;
}

// Unlike codes, this keeps the grid's own row order, so tests can check the order the window
// applied.
QStringList gridCodes(const TSpzlForm& w)
{
    QStringList c;
    for (const QVariantMap& r : child<SumGrid>(w, "spzlgrid")->model()->rows())
        c << r.value("编号").toString();
    return c;
}

// Sends one key click with Qt::Key_unknown that carries the whole text. This puts Chinese or
// full-width characters into a widget, which keyClicks cannot type key by key.
void typeChinese(QWidget* w, const QString& text)
{
    QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, text, Qt::NoModifier);
}

} // namespace

class TestProducts : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a typed text and the sorted codes that searchRows must return. The wildcard
    // rows expect % to match any run of characters: "10%0" finds "1000" and also "100%", because
    // "100" holds "10", nothing, then "0". The expected results show _ matching exactly one
    // character: "10_0" finds "1000" but not "100%", whose fourth character is not 0. The
    // full-width row expects the digits to be folded to ASCII before matching.
    void searchTreatsTypedTextAsAPattern_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("empty lists every product") << "" << QStringList{"100%", "1000", "X_1"};
        QTest::newRow("plain substring") << "果汁" << QStringList{"100%"};
        QTest::newRow("percent is a wildcard") << "10%0" << QStringList{"100%", "1000"};
        QTest::newRow("underscore is a wildcard") << "X_" << QStringList{"X_1"};
        QTest::newRow("underscore matches any one character") << "10_0" << QStringList{"1000"};
        QTest::newRow("a quote is just a character") << "O'Brien" << QStringList{"X_1"};
        QTest::newRow("SQL text finds nothing") << "'); delete from goods; --" << QStringList{};
        QTest::newRow("by category") << "零食" << QStringList{"X_1"};
        QTest::newRow("nothing matches") << "不存在" << QStringList{};
        QTest::newRow("code in full-width digits") << QString("１０００") << QStringList{"1000"};
    }
    // After every search the goods table must still hold its three rows, so no typed text,
    // including the row shaped like a delete statement, changes the data.
    void searchTreatsTypedTextAsAPattern()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        test::TestStore s;
        addSample(*s);
        QCOMPARE(codes(products::searchRows(*s, text)), found);
        QCOMPARE(s->scalar("select count(*) from goods").toInt(), 3);
    }

    // The 仓库数量 footer is the plain sum 2 + 4 + 1 = 7. The 库存金额 footer adds stock × cost for each
    // row and shows it with two decimals.
    void listCarriesStockValueAndFooters()
    {
        test::TestApp app(false);
        addSample(app.store());
        auto& w = app.windows().get<TSpzlForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(gridCodes(w), (QStringList{"100%", "1000", "X_1"})); // ordered by 编号
        QCOMPARE(child<SumGrid>(w, "spzlgrid")->footerText("单位"), QString("合计："));
        QCOMPARE(child<SumGrid>(w, "spzlgrid")->footerText("仓库数量"), QString("7"));
        QCOMPARE(child<SumGrid>(w, "spzlgrid")->footerText("库存金额"),
                 QString("41.00")); // 2*3.5 + 4*6 + 1*10
        QCOMPARE(
            child<SumGrid>(w, "spzlgrid")->model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
            QString("编号(条码)"));

        // The search runs once typing pauses, off the window's thread.
        typeChinese(child<QLineEdit>(w, "syedit"), "不存在");
        QTRY_COMPARE(child<SumGrid>(w, "spzlgrid")->rowCount(), 0);
        // The footers are recomputed from the filtered rows, so an empty result must show 0.00 and
        // not the earlier 41.00.
        QTRY_COMPARE(child<SumGrid>(w, "spzlgrid")->footerText("库存金额"), QString("0.00"));
        // Clearing the box starts another search with empty text, which lists every product again,
        // as the first search data row does.
        child<QLineEdit>(w, "syedit")->clear();
        QTRY_COMPARE(child<SumGrid>(w, "spzlgrid")->rowCount(), 3);
        w.close();
    }

    // 库存金额 for the sample is 7 for 1000, 24 for 100% and 10 for X_1. The first click on that title
    // sorts ascending and the second sorts descending.
    void titleClickAlternatesOrder()
    {
        test::TestApp app(false);
        addSample(app.store());
        auto& w = app.windows().get<TSpzlForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* header = child<SumGrid>(w, "spzlgrid")->view()->horizontalHeader();
        const int stockValue = child<SumGrid>(w, "spzlgrid")->model()->columnOf("库存金额");
        // The click lands 5 pixels inside the left edge of the section, at half the header height,
        // so it hits that column's title and not the one beside it.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(stockValue) + 5, header->height() / 2));
        QCOMPARE(gridCodes(w), (QStringList{"1000", "X_1", "100%"})); // 7, 10, 24
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(stockValue) + 5, header->height() / 2));
        QCOMPARE(gridCodes(w), (QStringList{"100%", "X_1", "1000"}));
        w.close();
    }

    // The expected messages show that blanks around a code are trimmed before the checks, and that
    // full-width digits are folded, so "１０００" is reported as the taken code “1000”.
    void saveRefusesEmptyOrTakenCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << "" << "商品编号(条码)不能为空，请输入编号!";
        QTest::newRow("blanks only") << "   " << "商品编号(条码)不能为空，请输入编号!";
        QTest::newRow("taken") << "1000" << "商品编号(条码)“1000”已经存在，不能重复，请改用其它编号!";
        QTest::newRow("taken with blanks") << " 1000 " << "商品编号(条码)“1000”已经存在，不能重复，请改用其它编号!";
        QTest::newRow("taken in full-width digits") << QString("１０００")
                                                    << "商品编号(条码)“1000”已经存在，不能重复，请改用其它编号!";
    }
    // F2 begins a new row. The code is set with setText and then textEdited is emitted by hand,
    // because Qt emits textEdited only for edits made by the user and never for setText.
    void saveRefusesEmptyOrTakenCode()
    {
        QFETCH(QString, code);
        QFETCH(QString, message);
        test::TestApp app(false);
        addSample(app.store());
        auto& w = app.windows().get<TSpzlForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_F2);
        child<QLineEdit>(w, "DBEdit1")->setText(code);
        emit child<QLineEdit>(w, "DBEdit1")->textEdited(code);
        typeChinese(w.edit("名称"), "新品");
        QTest::keyClicks(w.edit("售价"), "2.5");
        // The script is created just before F5, so it reads back only the messages that the save
        // raises.
        messages::Script script;
        QTest::keyClick(&w, Qt::Key_F5);
        QCOMPARE(script.texts(), QStringList{message});
        QCOMPARE(script.shown().first().caption, QString("信息"));
        // After a refusal the window shows the spmx tab, puts focus back in DBEdit1, keeps the row
        // pending, and writes nothing to goods.
        QCOMPARE(child<QTabWidget>(w, "sppct")->currentWidget(), child<QWidget>(w, "spmx"));
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(w, "DBEdit1"));
        QVERIFY(w.list().hasPending()); // the row stays in edit state
        QCOMPARE(app.store().scalar("select count(*) from goods").toInt(), 3);

        // A second try on the same pending row with a free code must save, which shows that the
        // refusal kept the typed name and price.
        child<QLineEdit>(w, "DBEdit1")->setText("2000");
        emit child<QLineEdit>(w, "DBEdit1")->textEdited("2000");
        script.clear();
        QTest::keyClick(&w, Qt::Key_F5);
        QCOMPARE(script.texts(), QStringList{"资料已保存!"});
        QCOMPARE(app.store().scalar("select 名称 from goods where 编号 = '2000'").toString(), QString("新品"));
        w.close();
    }

    // Runs at list level with no window. The first row is "100%" because the list is ordered by
    // 编号.
    void changingAnExistingCodeToATakenOneIsRefused()
    {
        test::TestStore s;
        addSample(*s);
        MasterList list = products::makeList(*s);
        list.load(products::listSql());
        const int id = list.rows().first().value(MasterList::kRowId).toInt(); // "100%"
        list.setValue(id, "编号", "X_1");
        // Moving a row onto a code that another row holds makes save throw SaveRefused.
        QVERIFY_THROWS_EXCEPTION(SaveRefused, list.save());
        // Keeping its own code is fine, and so is taking a code another row gives up.
        list.setValue(id, "编号", "100%");
        list.setValue(id, "名称", "果汁");
        list.save();
        const int other = list.rows().last().value(MasterList::kRowId).toInt(); // "X_1"
        // In one save, X_1 moves to X_2 and a new row takes the freed X_1. The count of 2
        // afterwards shows that both rows were stored.
        list.setValue(other, "编号", "X_2");
        const int fresh = list.append({{"编号", "X_1"}, {"名称", "新"}, {"售价", 1.0}});
        list.save();
        QVERIFY(list.contains(fresh));
        QCOMPARE(s->scalar("select count(*) from goods where 编号 in ('X_1', 'X_2')").toInt(), 2);
    }

    // The first F4 is answered No, so the question is shown with caption 信息 and all three rows
    // remain. The second F4 is answered Yes and removes the current row, which is 100%, the first
    // one in 编号 order, and the grid drops to 2 rows.
    void deleteAsksFirst()
    {
        test::TestApp app(false);
        addSample(app.store());
        auto& w = app.windows().get<TSpzlForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        messages::Script script;
        // The answer is set before the key, because the question is asked while the key click is
        // being handled.
        script.answer(false);
        QTest::keyClick(&w, Qt::Key_F4);
        QCOMPARE(script.lastText(), QString("您是否确定要删除这笔商品资料吗?"));
        QVERIFY(script.shown().last().question);
        QCOMPARE(script.shown().last().caption, QString("信息"));
        QCOMPARE(app.store().scalar("select count(*) from goods").toInt(), 3);
        script.answer(true);
        QTest::keyClick(&w, Qt::Key_F4);
        QCOMPARE(app.store().scalar("select count(*) from goods where 编号 = '100%'").toInt(), 0);
        QCOMPARE(child<SumGrid>(w, "spzlgrid")->rowCount(), 2);
        w.close();
    }

    // This test makes no addSample call. It requires only that splb has items and that the grid
    // has a current record; the code of that record is read before the category changes.
    void pickerPutsTheRowIntoEditState()
    {
        test::TestApp app(true);
        auto& w = app.windows().get<TSpzlForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QVERIFY(child<QComboBox>(w, "splb")->count() > 0);
        const QString code = child<SumGrid>(w, "spzlgrid")->currentRecord().value("编号").toString();
        child<QComboBox>(w, "splb")->setCurrentIndex(child<QComboBox>(w, "splb")->findText("零食"));
        // setCurrentIndex does not emit activated, which Qt emits only for a choice made by the
        // user, so the signal is emitted by hand to run the window's handler.
        emit child<QComboBox>(w, "splb")->activated(child<QComboBox>(w, "splb")->currentIndex());
        QCOMPARE(child<QLineEdit>(w, "fledit")->text(), QString("零食"));
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(w, "fledit"));
        QVERIFY(w.list().hasPending());
        messages::Script script;
        QTest::keyClick(&w, Qt::Key_F5);
        QCOMPARE(app.store().scalar("select 分类 from goods where 编号 = :bh", {{"bh", code}}).toString(),
                 QString("零食"));
        w.close();
    }

    // The test checks a whole add through the keys. F2 opens the spmx tab with focus in DBEdit1,
    // the typed fields are filled, and F5 stores each value, which is read back from goods.
    void keyFlowAddSaveAndEscape()
    {
        test::TestApp app(false);
        addSample(app.store());
        auto& w = app.windows().get<TSpzlForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));

        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(child<QTabWidget>(w, "sppct")->currentWidget(), child<QWidget>(w, "spmx"));
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(w, "DBEdit1"));
        QTest::keyClicks(child<QLineEdit>(w, "DBEdit1"), "6901234567892");
        typeChinese(w.edit("名称"), "矿泉水");
        QTest::keyClicks(w.edit("进价"), "1.5");
        QTest::keyClicks(w.edit("售价"), "2");
        QTest::keyClicks(w.edit("仓库数量"), "10");
        messages::Script script;
        QTest::keyClick(&w, Qt::Key_F5);
        QCOMPARE(script.texts(), QStringList{"资料已保存!"});
        const QVariantMap row =
            app.store().rows("select * from goods where 编号 = '6901234567892'").value(0);
        QCOMPARE(row.value("名称").toString(), QString("矿泉水"));
        QCOMPARE(row.value("进价").toDouble(), 1.5);
        QCOMPARE(row.value("仓库数量").toDouble(), 10.0);

        // A second product begun and left with Esc: asked, and No drops it.
        QTest::keyClick(&w, Qt::Key_F2);
        QTest::keyClicks(child<QLineEdit>(w, "DBEdit1"), "777");
        // The save message from the first product is cleared, so only the question raised by Esc
        // is compared.
        script.clear();
        script.answer(false);
        // Answering No to the save question closes the window and drops the pending 777 row.
        QTest::keyClick(&w, Qt::Key_Escape);
        QCOMPARE(script.texts(), QStringList{"资料已修改但还没有保存，是否保存?"});
        QVERIFY(!w.isVisible());
        QCOMPARE(app.store().scalar("select count(*) from goods where 编号 = '777'").toInt(), 0);
    }

    // What is typed in a box is taken exactly, or the product is refused
    // with the field named, the focus in it and the typed text left there.
    void typedValuesAreTakenAsTypedOrRefused_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message"); // empty: saved
        QTest::addColumn<double>("stored");
        // 库存上限 accepts whole numbers only, so "1.5" is refused even though it is a valid decimal.
        QTest::newRow("fraction of a whole-number limit") << "库存上限" << "1.5"
                                                          << "库存上限只能输入整数，“1.5”不是整数，请重新输入!" << 0.0;
        QTest::newRow("letters around a price") << "进价" << "ab-3.5x"
                                                << "进价只能输入数字，“ab-3.5x”不是数字，请重新输入!" << 0.0;
        // Prices and stock limits must not be negative, while 仓库数量 may go below zero: the "stock
        // below zero" row stores -2.
        QTest::newRow("negative price") << "进价" << "-3.5" << "进价不能是负数（输入的是“-3.5”），请重新输入!" << 0.0;
        QTest::newRow("negative member price") << "会员价" << "-1" << "会员价不能是负数（输入的是“-1”），请重新输入!" << 0.0;
        QTest::newRow("negative limit") << "库存下限" << "-2" << "库存下限不能是负数（输入的是“-2”），请重新输入!" << 0.0;
        QTest::newRow("empty sale price") << "售价" << "" << "售价不能为空，请输入售价!" << 0.0;
        QTest::newRow("blank sale price") << "售价" << "  " << "售价不能为空，请输入售价!" << 0.0;
        QTest::newRow("empty name") << "名称" << "" << "商品名称不能为空，请输入名称!" << 0.0;
        QTest::newRow("whole limit") << "库存上限" << "15" << "" << 15.0;
        QTest::newRow("decimal price") << "进价" << "1.5" << "" << 1.5;
        QTest::newRow("price with blanks") << "进价" << " 2.25 " << "" << 2.25;
        QTest::newRow("stock below zero") << "仓库数量" << "-2" << "" << -2.0;
        // One ceiling per kind of figure: a price the checkout can be paid,
        // a quantity a shop can hold.
        QTest::newRow("price in exponent") << "售价" << "1e308" << "售价只能输入数字，“1e308”不是数字，请重新输入!" << 0.0;
        // Prices must have an absolute value below 10000000, while quantities and limits must stay
        // below 1000000. The "highest" rows show the largest values accepted, 9999999.99 and
        // 999999.
        QTest::newRow("ten-digit price") << "进价" << "9999999999"
                                         << "进价“9999999999”超出范围：绝对值必须小于 10000000，请重新输入!" << 0.0;
        QTest::newRow("ten-digit member price") << "会员价" << "9999999999"
                                                << "会员价“9999999999”超出范围：绝对值必须小于 10000000，请重新输入!" << 0.0;
        QTest::newRow("ten-digit stock") << "仓库数量" << "9999999999"
                                         << "仓库数量“9999999999”超出范围：绝对值必须小于 1000000，请重新输入!" << 0.0;
        QTest::newRow("ten-digit limit") << "库存上限" << "9999999999"
                                         << "库存上限“9999999999”超出范围：绝对值必须小于 1000000，请重新输入!" << 0.0;
        QTest::newRow("highest price") << "售价" << "9999999.99" << "" << 9999999.99;
        QTest::newRow("highest stock") << "仓库数量" << "999999" << "" << 999999.0;
    }
    // The code is always typed. 名称 and 售价 are filled with valid values unless they are the field
    // under test, so each row can fail for only one reason.
    void typedValuesAreTakenAsTypedOrRefused()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(double, stored);
        test::TestApp app(false);
        addSample(app.store());
        auto& w = app.windows().get<TSpzlForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_F2);
        QTest::keyClicks(child<QLineEdit>(w, "DBEdit1"), "6901234567892");
        if (field != "名称")
            typeChinese(w.edit("名称"), "矿泉水");
        if (field != "售价")
            QTest::keyClicks(w.edit("售价"), "2");
        QTest::keyClicks(w.edit(field), typed);
        // The box must hold the typed text, apart from the blanks around it, before the save, so
        // nothing rejects keystrokes as they are typed.
        QCOMPARE(w.edit(field)->text().trimmed(), typed.trimmed());
        messages::Script script;
        QTest::keyClick(&w, Qt::Key_F5);
        const QString sql = "select count(*) from goods where 编号 = '6901234567892'";
        if (!message.isEmpty()) {
            QCOMPARE(script.texts(), QStringList{message});
            QCOMPARE(script.shown().first().caption, QString("信息"));
            QCOMPARE(QApplication::focusWidget(), w.edit(field));
            QCOMPARE(w.edit(field)->text().trimmed(), typed.trimmed());
            QCOMPARE(app.store().scalar(sql).toInt(), 0);
            script.answer(false); // leaving: the refused product is dropped
            w.close();
            return;
        }
        QCOMPARE(script.texts(), QStringList{"资料已保存!"});
        QCOMPARE(app.store().scalar(sql).toInt(), 1);
        // The field name is joined into the query text because it names a column, which cannot be
        // a bound parameter.
        QCOMPARE(app.store().scalar("select " + field + " from goods where 编号 = '6901234567892'").toDouble(), stored);
        w.close();
    }

    // The row is found by the ASCII code 6901234567892, which proves the full-width code was
    // folded. The expected "AB-1" shows that letters and the full-width hyphen in 商品编码 are folded
    // as well.
    void fullWidthCodeIsSavedInAscii()
    {
        test::TestApp app(false);
        addSample(app.store());
        auto& w = app.windows().get<TSpzlForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_F2);
        typeChinese(child<QLineEdit>(w, "DBEdit1"), "６９０１２３４５６７８９２");
        typeChinese(w.edit("商品编码"), "ＡＢ－１");
        typeChinese(w.edit("名称"), "矿泉水");
        QTest::keyClicks(w.edit("售价"), "2");
        messages::Script script;
        QTest::keyClick(&w, Qt::Key_F5);
        QCOMPARE(script.texts(), QStringList{"资料已保存!"});
        QCOMPARE(app.store().scalar("select 商品编码 from goods where 编号 = '6901234567892'").toString(),
                 QString("AB-1"));
        w.close();
    }

    // A new product refused and then left by 添加 F2 is dealt with there and
    // then: answered No it is dropped, and the next product saves alone;
    // answered Yes the refusal is shown again on it and no product is begun.
    void addingAgainDealsWithTheRefusedProduct_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("dropped") << false;
        QTest::newRow("kept") << true;
    }
    // F5 with only a code is refused for the empty name. The next F2 asks whether to save, and the
    // data row decides the answer.
    void addingAgainDealsWithTheRefusedProduct()
    {
        QFETCH(bool, save);
        test::TestApp app(false);
        addSample(app.store());
        auto& w = app.windows().get<TSpzlForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_F2);
        QTest::keyClicks(child<QLineEdit>(w, "DBEdit1"), "111");
        messages::Script script;
        QTest::keyClick(&w, Qt::Key_F5);
        QCOMPARE(script.texts(), QStringList{"商品名称不能为空，请输入名称!"});

        script.clear();
        script.answer(save);
        QTest::keyClick(&w, Qt::Key_F2);
        // Yes means the save is tried again and refused again. Focus goes to 名称, the code 111 is
        // kept and no new product is begun, so completing the fields saves 111.
        if (save) {
            QCOMPARE(script.texts(),
                     (QStringList{"资料已修改但还没有保存，是否保存?", "商品名称不能为空，请输入名称!"}));
            QCOMPARE(QApplication::focusWidget(), w.edit("名称"));
            QCOMPARE(child<QLineEdit>(w, "DBEdit1")->text(), QString("111"));
            typeChinese(w.edit("名称"), "饼干");
            QTest::keyClicks(w.edit("售价"), "3");
            script.clear();
            QTest::keyClick(&w, Qt::Key_F5);
            QCOMPARE(script.texts(), QStringList{"资料已保存!"});
            QCOMPARE(app.store().scalar("select 名称 from goods where 编号 = '111'").toString(), QString("饼干"));
            w.close();
            return;
        }
        // No drops 111 and begins a fresh row with an empty DBEdit1, so only 222 ends up in goods.
        QCOMPARE(script.texts(), QStringList{"资料已修改但还没有保存，是否保存?"});
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(w, "DBEdit1"));
        QVERIFY(child<QLineEdit>(w, "DBEdit1")->text().isEmpty());
        QTest::keyClicks(child<QLineEdit>(w, "DBEdit1"), "222");
        typeChinese(w.edit("名称"), "面包");
        QTest::keyClicks(w.edit("售价"), "4");
        script.clear();
        QTest::keyClick(&w, Qt::Key_F5);
        QCOMPARE(script.texts(), QStringList{"资料已保存!"});
        QCOMPARE(app.store().scalar("select 名称 from goods where 编号 = '222'").toString(), QString("面包"));
        QCOMPARE(app.store().scalar("select count(*) from goods where 编号 = '111'").toInt(), 0);
        w.close();
    }

    // 添加 F2 pressed twice begins one product, not a blank one left behind.
    void addingTwiceBeginsOneProduct()
    {
        test::TestApp app(false);
        addSample(app.store());
        auto& w = app.windows().get<TSpzlForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        messages::Script script;
        QTest::keyClick(&w, Qt::Key_F2);
        QTest::keyClick(&w, Qt::Key_F2);
        QVERIFY(script.texts().isEmpty());
        QTest::keyClicks(child<QLineEdit>(w, "DBEdit1"), "333");
        typeChinese(w.edit("名称"), "糖");
        QTest::keyClicks(w.edit("售价"), "1");
        QTest::keyClick(&w, Qt::Key_F5);
        QCOMPARE(script.texts(), QStringList{"资料已保存!"});
        QCOMPARE(app.store().scalar("select count(*) from goods").toInt(), 4);
        w.close();
    }

    // Answering Yes to the save question on Esc runs the save, which is refused for the empty
    // code, and the window stays open.
    void escapeWithRefusedSaveKeepsTheWindowOpen()
    {
        test::TestApp app(false);
        addSample(app.store());
        auto& w = app.windows().get<TSpzlForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_F2);
        messages::Script script;
        script.answer(true); // save? yes — but the code is empty
        QTest::keyClick(&w, Qt::Key_Escape);
        QCOMPARE(script.lastText(), QString("商品编号(条码)不能为空，请输入编号!"));
        QVERIFY(w.isVisible());
        // With No set, close drops the pending row, so the window hides this time.
        script.answer(false);
        w.close();
        QVERIFY(!w.isVisible());
    }

    // The generator window is driven from a zero-delay timer because the test relies on F6 not
    // returning until that window closes. ran proves that the timer's function ran before that.
    void priceGenerationReloadsTheList()
    {
        test::TestApp app(false);
        addSample(app.store());
        auto& w = app.windows().get<TSpzlForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto& gen = app.windows().get<TScsjForm>();
            QVERIFY(QTest::qWaitForWindowActive(&gen));
            child<QLineEdit>(gen, "sjedit")->setText("2");
            child<QLineEdit>(gen, "hyedit")->setText("1.5");
            child<QLineEdit>(gen, "pfedit")->setText("1.2");
            QTest::keyClick(&gen, Qt::Key_F2);
            ran = true;
            QTest::keyClick(&gen, Qt::Key_Escape);
        });
        QTest::keyClick(&w, Qt::Key_F6);
        QVERIFY(ran);
        for (const QVariantMap& r : child<SumGrid>(w, "spzlgrid")->model()->rows())
            QCOMPARE(r.value("售价").toDouble(), r.value("进价").toDouble() * 2);
        w.close();
    }

    // The hooks replace the file choice and the step after export, so no dialog opens. chooseFile
    // returns a fixed path and exported records the path it is given.
    void exportWritesTheGrid()
    {
        test::TestApp app(false);
        addSample(app.store());
        auto& w = app.windows().get<TSpzlForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const QString path = app.dir() + "/商品.xlsx";
        QString opened;
        w.exportHooks.chooseFile = [&](QWidget*, const QString& suggested) {
            Q_UNUSED(suggested);
            return path;
        };
        w.exportHooks.exported = [&](QWidget*, const QString& p) { opened = p; };
        QTest::keyClick(&w, Qt::Key_F10);
        QCOMPARE(opened, path);
        QVERIFY(QFileInfo(path).size() > 0);
        w.close();
    }
};

XMPOS_TEST_MAIN(TestProducts)
#include "tst_products.moc"
