// The lookup-list and party windows on the master-data base window, and the
// editable list beneath them.

#include "testsupport.h"

#include "masterdata/masterdefs.h"
#include "masterdata/ui/ckzlform.h"
#include "masterdata/ui/gyszlform.h"
#include "masterdata/ui/khzlform.h"
#include "masterdata/ui/spdwform.h"
#include "masterdata/ui/splbform.h"
#include "masterdata/ui/ygzlform.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace xmpos;
using test::child;

namespace {

// A `QVERIFY` failing inside this helper returns only from the helper, so the calling test goes on
// after the failure is logged.
template <class W> void open(W& w)
{
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

QStringList column(const SumGrid& grid, const QString& field)
{
    QStringList values;
    for (const QVariantMap& r : grid.model()->rows())
        values << r.value(field).toString();
    return values;
}

} // namespace

// Exercises the six lookup and party windows through their shared `TJcMdForm` base and checks how
// `MasterList` saves, deletes and detects conflicts.
class TestMasterForms : public QObject {
    Q_OBJECT
private slots:
    // `strip` tells whether `Panel2` shows: only the category window hides it.
    void windowsCarryTheirCaptionsAndPages_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("browse");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<bool>("strip");
        QTest::newRow("categories") << "splb" << "商品类别" << "类别浏览" << "商品类别" << false;
        QTest::newRow("units") << "spdw" << "商品单位" << "单位浏览" << "商品单位" << true;
        QTest::newRow("warehouses") << "ckzl" << "仓库资料" << "仓库浏览" << "仓库资料" << true;
        QTest::newRow("customers") << "khzl" << "客户资料" << "客户浏览" << "客户资料" << true;
        QTest::newRow("suppliers") << "gyszl" << "供应商资料" << "供应商浏览" << "供应商资料" << true;
        QTest::newRow("staff") << "ygzl" << "员工资料" << "员工浏览" << "员工资料" << true;
    }
    void windowsCarryTheirCaptionsAndPages()
    {
        QFETCH(QString, which);
        QFETCH(QString, caption);
        QFETCH(QString, browse);
        QFETCH(QString, detail);
        QFETCH(bool, strip);
        test::TestApp app(true);
        TJcMdForm* w = nullptr;
        // The last branch takes `ygzl` and any other value.
        if (which == "splb")
            w = &app.windows().get<TSplbForm>();
        else if (which == "spdw")
            w = &app.windows().get<TSpdwForm>();
        else if (which == "ckzl")
            w = &app.windows().get<TCkzlForm>();
        else if (which == "khzl")
            w = &app.windows().get<TKhzlForm>();
        else if (which == "gyszl")
            w = &app.windows().get<TGyszlForm>();
        else
            w = &app.windows().get<TygzlForm>();
        open(*w);
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(child<QTabWidget>(w, "jcpc")->tabText(0), browse);
        QCOMPARE(child<QTabWidget>(w, "jcpc")->tabText(1), detail);
        QCOMPARE(child<QWidget>(w, "Panel2")->isVisible(), strip);
        QStringList buttons;
        // The six buttons, in `BitBtn1`…`BitBtn6` order, carry their labels with the shortcut key.
        for (QPushButton* b : {child<QPushButton>(w, "BitBtn1"), child<QPushButton>(w, "BitBtn2"),
                               child<QPushButton>(w, "BitBtn3"), child<QPushButton>(w, "BitBtn4"),
                               child<QPushButton>(w, "BitBtn5"), child<QPushButton>(w, "BitBtn6")})
            buttons << b->text();
        QCOMPARE(buttons, (QStringList{"增加 F2", "修改 F3", "删除 F4", "保存 F5", "导出Excel F6", "关闭 Esc"}));
        // `TestApp(true)` must give every table at least one row.
        QVERIFY(child<SumGrid>(w, "JcGrid")->rowCount() > 0);
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(!w->isVisible());
    }

    void categoryAddedWithKeysGetsItsCounter()
    {
        test::TestApp app(false);
        auto& w = app.windows().get<TSplbForm>();
        open(w);
        // F2 switches to the `mxpg` page and puts focus in the `分类` field, so text can be typed at
        // once.
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(child<QTabWidget>(w, "jcpc")->currentWidget(), child<QWidget>(w, "mxpg"));
        QCOMPARE(QApplication::focusWidget(), w.edit("分类"));
        QTest::sendKeyEvent(QTest::Click, w.edit("分类"), Qt::Key_unknown, "水果", Qt::NoModifier);
        messages::Script script;
        QTest::keyClick(&w, Qt::Key_F5);
        QCOMPARE(script.texts(), QStringList{"资料已保存!"});
        QCOMPARE(app.store().scalar("select count(*) from goodslb where 分类 = '水果'").toInt(), 1);
        // The saved row gets a positive `编号` from the store, which F3 then edits in place.
        QVERIFY(child<SumGrid>(w, "JcGrid")->currentRecord().value("编号").toInt() > 0);
        // Renaming the saved row changes that row, not a new one.
        QTest::keyClick(&w, Qt::Key_F3);
        w.edit("分类")->setText("鲜果");
        // `setText` does not emit `textEdited`, so emitting it by hand is what marks the row as
        // changed.
        emit w.edit("分类")->textEdited("鲜果");
        QTest::keyClick(&w, Qt::Key_F5);
        QCOMPARE(app.store().scalar("select 分类 from goodslb").toString(), QString("鲜果"));
        QCOMPARE(app.store().scalar("select count(*) from goodslb").toInt(), 1);
        w.close();
    }

    // A code typed in full-width digits is kept as the ASCII one.
    void partyCodesAreSavedInAscii()
    {
        // Full-width characters are stored converted, e.g. `Ｋ００９` becomes `K009`, in both `编号` and
        // `电话`; the staff window does the same for its `编号`.
        test::TestApp app(false);
        auto& w = app.windows().get<TKhzlForm>();
        open(w);
        QTest::keyClick(&w, Qt::Key_F2);
        QTest::sendKeyEvent(QTest::Click, w.edit("编号"), Qt::Key_unknown, "Ｋ００９", Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Click, w.edit("名称"), Qt::Key_unknown, "新客户", Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Click, w.edit("电话"), Qt::Key_unknown, "１３９００００００００", Qt::NoModifier);
        messages::Script script;
        QTest::keyClick(&w, Qt::Key_F5);
        QCOMPARE(script.texts(), QStringList{"资料已保存!"});
        QCOMPARE(app.store().scalar("select 电话 from cust where 编号 = 'K009'").toString(), QString("13900000000"));
        w.close();

        auto& staff = app.windows().get<TygzlForm>();
        open(staff);
        QTest::keyClick(&staff, Qt::Key_F2);
        QTest::sendKeyEvent(QTest::Click, staff.edit("编号"), Qt::Key_unknown, "０１２", Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Click, staff.edit("姓名"), Qt::Key_unknown, "赵六", Qt::NoModifier);
        QTest::keyClick(&staff, Qt::Key_F5);
        QCOMPARE(app.store().scalar("select 姓名 from staff where 编号 = '012'").toString(), QString("赵六"));
        staff.close();
    }

    // 增加 F2 pressed twice begins one row, not a blank one left behind.
    void addingTwiceBeginsOneRow()
    {
        test::TestApp app(false);
        auto& w = app.windows().get<TSplbForm>();
        open(w);
        const int before = app.store().scalar("select count(*) from goodslb").toInt();
        messages::Script script;
        QTest::keyClick(&w, Qt::Key_F2);
        QTest::keyClick(&w, Qt::Key_F2);
        // The second F2 shows no message, and only one row is added after the save.
        QVERIFY(script.texts().isEmpty());
        QTest::sendKeyEvent(QTest::Click, w.edit("分类"), Qt::Key_unknown, "水果", Qt::NoModifier);
        QTest::keyClick(&w, Qt::Key_F5);
        QCOMPARE(script.texts(), QStringList{"资料已保存!"});
        QCOMPARE(app.store().scalar("select count(*) from goodslb").toInt(), before + 1);
        w.close();
    }

    void unitIsAtMostTwoCharacters()
    {
        test::TestApp app(false);
        auto& w = app.windows().get<TSpdwForm>();
        open(w);
        // The unit field takes at most two characters.
        QCOMPARE(w.edit("单位")->maxLength(), 2);
        w.close();
    }

    // Deleting a category asks first, removes the `goodslb` row, and leaves every product of that
    // category with its category unchanged.
    void deletingACategoryLeavesProductsAlone()
    {
        test::TestApp app(true);
        auto& w = app.windows().get<TSplbForm>();
        open(w);
        const QString category = child<SumGrid>(w, "JcGrid")->currentRecord().value("分类").toString();
        const int using_ = app.store().scalar("select count(*) from goods where 分类 = :fl", {{"fl", category}}).toInt();
        QVERIFY(using_ > 0);
        messages::Script script;
        script.answer(true);
        QTest::keyClick(&w, Qt::Key_F4);
        QCOMPARE(script.lastText(), QString("您是否确定要删除这笔商品类别记录吗?"));
        QCOMPARE(app.store().scalar("select count(*) from goodslb where 分类 = :fl", {{"fl", category}}).toInt(), 0);
        QCOMPARE(app.store().scalar("select count(*) from goods where 分类 = :fl", {{"fl", category}}).toInt(), using_);
        w.close();
    }

    void partyDeleteQuestions_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("question");
        QTest::newRow("customer") << 0 << "您是否确定要删除这笔客户资料记录吗?";
        QTest::newRow("supplier") << 1 << "您是否确定要删除这笔供应商资料记录吗?";
        QTest::newRow("employee") << 2 << "您是否确定要删除这笔员工资料记录吗?";
    }
    // Answers are used in order: the first delete gets no and leaves the count, and the second
    // gets yes and removes one row; both times the same question is asked.
    void partyDeleteQuestions()
    {
        QFETCH(int, which);
        QFETCH(QString, question);
        test::TestApp app(true);
        TJcMdForm* w = which == 0 ? static_cast<TJcMdForm*>(&app.windows().get<TKhzlForm>())
                       : which == 1 ? static_cast<TJcMdForm*>(&app.windows().get<TGyszlForm>())
                                    : static_cast<TJcMdForm*>(&app.windows().get<TygzlForm>());
        // The table names follow the same index as the window choice above.
        const QString table = which == 0 ? "cust" : which == 1 ? "gys" : "staff";
        open(*w);
        const int before = app.store().scalar("select count(*) from " + table).toInt();
        messages::Script script;
        script.answer(false).answer(true);
        QTest::keyClick(w, Qt::Key_F4);
        QCOMPARE(app.store().scalar("select count(*) from " + table).toInt(), before);
        QTest::keyClick(w, Qt::Key_F4);
        QCOMPARE(script.texts(), (QStringList{question, question}));
        QCOMPARE(app.store().scalar("select count(*) from " + table).toInt(), before - 1);
        w->close();
    }

    // The quick search matches any column: `8600` matches all three telephones, `幼儿` only K003, a
    // lone `%` everything, and clearing the box restores all three.
    void customerSearchFindsAnyColumn()
    {
        test::TestApp app(true);
        auto& w = app.windows().get<TKhzlForm>();
        open(w);
        QCOMPARE(column(*child<SumGrid>(w, "JcGrid"), "编号"), (QStringList{"K001", "K002", "K003"}));
        child<QLineEdit>(w, "qkedit")->setText("8600");
        QCOMPARE(child<SumGrid>(w, "JcGrid")->rowCount(), 3); // every telephone
        child<QLineEdit>(w, "qkedit")->setText("幼儿");
        QCOMPARE(column(*child<SumGrid>(w, "JcGrid"), "编号"), QStringList{"K003"});
        child<QLineEdit>(w, "qkedit")->setText("%");
        QCOMPARE(child<SumGrid>(w, "JcGrid")->rowCount(), 3);
        child<QLineEdit>(w, "qkedit")->clear();
        QCOMPARE(child<SumGrid>(w, "JcGrid")->rowCount(), 3);
        w.close();
    }

    // Works on the list without a window; each pair gives a search text and the rows it must
    // leave, and empty text gives all 4.
    void staffSearchCoversItsColumns()
    {
        test::TestStore s(true);
        MasterList list(*s, masterdefs::staff().table);
        for (const auto& [text, count] :
             QList<QPair<QString, int>>{{"前台", 2}, {"仓管", 1}, {"女", 2}, {"003", 1}, {"", 4}}) {
            searchList(list, masterdefs::staff(), text);
            QCOMPARE(list.size(), count);
        }
    }

    // A search with unsaved edits asks to save first; answering yes writes 123 to K001 before the
    // list is searched.
    void unsavedEditsAreAskedAboutBeforeASearch()
    {
        test::TestApp app(true);
        auto& w = app.windows().get<TKhzlForm>();
        open(w);
        w.edit("电话")->setText("123");
        emit w.edit("电话")->textEdited("123");
        messages::Script script;
        script.answer(true);
        child<QLineEdit>(w, "qkedit")->setText("K00");
        QCOMPARE(script.texts(), QStringList{"资料已修改但还没有保存，是否保存?"});
        QCOMPARE(app.store().scalar("select 电话 from cust where 编号 = 'K001'").toString(), QString("123"));
        w.close();
    }

    // --- the editable list beneath

    void rowChangedElsewhereIsNotOverwritten()
    {
        // A save checks each changed column against the value loaded: another connection changed
        // `电话`, so saving `电话` throws `StoreError`, keeps the change pending and leaves 999.
        test::TestStore s(true);
        MasterList list(*s, masterdefs::customers().table);
        openList(list, masterdefs::customers());
        const int id = list.rows().first().value(MasterList::kRowId).toInt();
        // A second connection to the same store stands for another station.
        auto other = s.openAnother();
        other->exec("update cust set 电话 = '999' where 编号 = 'K001'");
        list.setValue(id, "电话", "111");
        QVERIFY_THROWS_EXCEPTION(StoreError, list.save());
        QVERIFY(list.hasPending());
        QCOMPARE(s->scalar("select 电话 from cust where 编号 = 'K001'").toString(), QString("999"));
        // A column nobody else touched saves, and leaves the other station's change.
        list.cancel();
        list.setValue(id, "传真", "777");
        list.save();
        const QVariantMap row = s->rows("select * from cust where 编号 = 'K001'").value(0);
        QCOMPARE(row.value("传真").toString(), QString("777"));
        QCOMPARE(row.value("电话").toString(), QString("999"));
    }

    // Three identical rows have nothing to tell them apart but `kRowId`, so each remove or change
    // must touch exactly one of them.
    void identicalRowsAreChangedAndDeletedOneAtATime()
    {
        test::TestStore s;
        for (int i = 0; i < 3; ++i)
            s->exec("insert into whouse (仓库编号, 仓库名称) values ('09', '副仓库')");
        MasterList list(*s, masterdefs::warehouses().table);
        list.load("select * from whouse where 仓库名称 = '副仓库'");
        QCOMPARE(list.size(), 3);
        auto count = [&](const QString& where) {
            return s->scalar("select count(*) from whouse where 仓库名称 = '副仓库'" + where).toInt();
        };
        list.remove(list.rows().at(0).value(MasterList::kRowId).toInt());
        // `remove` deletes from the store at once, before any save.
        QCOMPARE(count(""), 2);
        list.setValue(list.rows().at(0).value(MasterList::kRowId).toInt(), "负责人", "李明");
        list.save();
        QCOMPARE(count(" and 负责人 = '李明'"), 1);
        QCOMPARE(count(""), 2);
    }

    // Saves are all-or-nothing: the rename and the duplicate append go out together, the append
    // fails, and the rename is rolled back with it.
    void failedSaveWritesNothing()
    {
        test::TestStore s;
        s->exec("insert into goods (编号, 名称) values ('A', 'a')");
        // The list is built from a table definition written here, with `编号` and `名称` over `goods`.
        MasterList list(*s, {"goods", {"编号", "名称"}, {}, {"编号"}, {}});
        list.load("select * from goods");
        list.setValue(list.rows().first().value(MasterList::kRowId).toInt(), "名称", "改");
        list.append({{"编号", "A"}}); // the Store's unique key refuses it
        QVERIFY_THROWS_EXCEPTION(StoreError, list.save());
        QCOMPARE(s->scalar("select 名称 from goods").toString(), QString("a"));
        QCOMPARE(s->scalar("select count(*) from goods").toInt(), 1);
        // The failed changes stay pending, so they can be corrected and saved again.
        QVERIFY(list.hasPending());
    }
};

XMPOS_TEST_MAIN(TestMasterForms)
#include "tst_masterforms.moc"
