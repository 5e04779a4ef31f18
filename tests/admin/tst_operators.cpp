// Operators, their passwords and their permissions.

#include "testsupport.h"

#include "admin/operators.h"
#include "admin/permissions.h"
#include "admin/ui/addczform.h"
#include "admin/ui/epassform.h"
#include "admin/ui/userqxform.h"
#include "session/passwords.h"
#include "widgets/sumgrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

using namespace xmpos;

namespace {

// Every permission column of usertable: the grid's permission columns followed by the member
// permission, which the grid shows last. Tests loop over it to check all rights at once.
QStringList allPermissions() { return admin::permissionColumns() + QStringList{admin::kMemberPermission}; }

// An operator row made directly, without the (slow) password hash.
void insertOperator(Store& store, const QString& id, bool settings)
{
    // The password column holds a plain 'x', not a hash from passwords, so these rows serve only
    // as rows to list, delete or tick. The name is "员工" plus the id, so "001" gives "员工001", which
    // pickingAnOperatorClearsThePasswords reads back.
    store.exec("insert into usertable (工号, 姓名, 密码, 系统设置) values (:gh, :xm, 'x', :s)",
               {{"gh", id}, {"xm", "员工" + id}, {"s", settings ? 1 : 0}});
}

// Tests compare this count before and after an action to prove that a refused action wrote
// nothing.
int operatorCount(Store& store) { return store.scalar("select count(*) from usertable").toInt(); }

} // namespace

// Each slot builds its own TestApp or TestStore. The seeded Store holds operator "2" (管理员), who
// has every permission, including 系统设置.
class TestOperators : public QObject {
    Q_OBJECT
private slots:
    void addOperatorFromThePicker()
    {
        test::TestApp app;
        auto& w = app.windows().get<TAddczForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        messages::Script script;
        auto* picker = w.findChild<QComboBox*>("DBLookupComboBox1");
        auto* gh = w.findChild<QLineEdit*>("gh");
        auto* mm1 = w.findChild<QLineEdit*>("mm1");
        auto* mm2 = w.findChild<QLineEdit*>("mm2");
        // The picker is expected to start with four entries from the seeded Store.
        QCOMPARE(picker->count(), 4);

        QTest::keyClick(&w, Qt::Key_F2);
        // Calling the click handler with the index of the item whose data is "002" acts as a pick
        // from the drop-down list. It fills the id and name fields from the staff row.
        w.DBLookupComboBox1Click(picker->findData("002"));
        QCOMPARE(gh->text(), QString("002"));
        QCOMPARE(w.findChild<QLineEdit*>("xm")->text(), QString("王强"));
        // After a pick, focus moves to the first password box, and Return moves it on to the
        // confirmation box.
        QVERIFY(mm1->hasFocus());
        QTest::keyClicks(mm1, "Secret9");
        QTest::keyClick(mm1, Qt::Key_Return);
        QVERIFY(mm2->hasFocus());
        QTest::keyClicks(mm2, "Secret9");
        // F3 saves. The fields are cleared for the next entry, and the grid now lists "2" and
        // "002".
        QTest::keyClick(&w, Qt::Key_F3);
        QCOMPARE(script.texts(), QStringList{"操作员 002 已增加，请在权限管理中设置其权限。"});
        QVERIFY(gh->text().isEmpty() && mm1->text().isEmpty() && mm2->text().isEmpty());
        QCOMPARE(w.findChild<SumGrid*>("DBGridEh1")->rowCount(), 2);

        // value(0) yields an empty map if no row was written, so the checks below fail rather than
        // crash.
        const QVariantMap row = app.store().rows("select * from usertable where 工号 = '002'").value(0);
        QCOMPARE(row.value("姓名").toString(), QString("王强"));
        // The form never asked for a job title, so 收银员 is the default that addOperator gives.
        QCOMPARE(row.value("职务").toString(), QString("收银员"));
        const QString stored = row.value("密码").toString();
        QVERIFY(!stored.contains("Secret9", Qt::CaseInsensitive));
        QVERIFY(stored.startsWith("$argon2id$"));
        // The password is stored only as an argon2id hash. Verifying " secret9 " against "Secret9"
        // succeeds because the check trims blanks and ignores case, while a different character
        // ("Secret8") still fails.
        QVERIFY(passwords::verify(stored, " secret9 ")); // the login's rule
        QVERIFY(!passwords::verify(stored, "Secret8"));
        // A new operator starts with every right off, as the success message says, and with no
        // lock time.
        for (const QString& p : allPermissions())
            QVERIFY2(row.value(p).toInt() == 0, qPrintable(p));
        QCOMPARE(row.value("锁定时间").toString(), QString());
    }

    // Each row is one refusal: the single message expected and the admin::Field that the outcome
    // puts the focus on. Ids are trimmed and full-width digits folded, so "２" and " 2 " both hit
    // operator "2" and "９９９" is reported as 999. A password of blanks counts as empty, and on a
    // mismatch the focus goes back to the password, not to the confirmation.
    void addOperatorRefusals_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focus");
        // The enum is stored as int because the data column is int. It is compared the same way in
        // addOperatorRefusals.
        const int id = int(admin::Field::Id), pw = int(admin::Field::Password), cf = int(admin::Field::Confirm);
        QTest::newRow("no id") << " " << "a" << "a" << "请选择员工或输入工号!" << id;
        QTest::newRow("not an employee") << "999" << "a" << "a" << "工号 999 不在员工资料中，请从员工列表中选择员工!" << id;
        QTest::newRow("no password") << "001" << "" << "a" << "请输入密码!" << pw;
        QTest::newRow("blank password") << "001" << "   " << "   " << "请输入密码!" << pw;
        QTest::newRow("no confirmation") << "001" << "a" << "" << "请输入确认密码!" << cf;
        QTest::newRow("mismatch") << "001" << "abc" << "abd" << "密码和确认密码输入不一致，请重新输入!" << pw;
        QTest::newRow("duplicate") << "2" << "a" << "a" << "工号为 2 的操作员已经存在，不能重复增加!" << id;
        QTest::newRow("duplicate with blanks") << " 2 " << "a" << "a" << "工号为 2 的操作员已经存在，不能重复增加!" << id;
        QTest::newRow("duplicate in full-width digits") << QString("２") << "a" << "a"
                                                        << "工号为 2 的操作员已经存在，不能重复增加!" << id;
        QTest::newRow("unknown in full-width digits") << QString("９９９") << "a" << "a"
                                                      << "工号 999 不在员工资料中，请从员工列表中选择员工!" << id;
    }

    void addOperatorRefusals()
    {
        QFETCH(QString, id);
        QFETCH(QString, password);
        QFETCH(QString, confirm);
        QFETCH(QString, message);
        QFETCH(int, focus);
        test::TestStore store(true);
        // Operator "2" is an employee too, so only the duplicate rule can refuse it.
        store->exec("insert into staff (编号, 姓名) values ('2', '管理员')");
        // addOperator must leave usertable untouched on every refusal, which the row count checks.
        const int before = operatorCount(*store);
        const admin::Outcome out = admin::addOperator(*store, {id, password, confirm});
        QCOMPARE(out.messages, QStringList{message});
        QCOMPARE(int(out.focus), focus);
        QCOMPARE(operatorCount(*store), before);
    }

    // deleteOperator takes the operator to delete and then the logged-in id.
    void deleteRefusesSelfAndLastAdministrator()
    {
        test::TestStore store(true);
        insertOperator(*store, "001", false);
        // Logged in as "2" typed with a blank: still the same operator.
        admin::Outcome out = admin::deleteOperator(*store, "2", "2 ");
        // "2" is also the last holder of 系统设置, yet only the self message comes back, so the self
        // rule is checked first and stops the deletion.
        QCOMPARE(out.messages, QStringList{"不能删除当前登录的操作员!"});
        // "001" logged in; "2" is the only one who may open the system settings.
        out = admin::deleteOperator(*store, "2", "001");
        QCOMPARE(out.messages, QStringList{"这是最后一个有系统设置权限的操作员，不能删除，否则将无人能管理系统!"});
        QCOMPARE(operatorCount(*store), 2);

        // Once "001" may open the system settings, "2" is no longer the last administrator, and
        // the deletion goes through.
        store->exec("update usertable set 系统设置 = 1 where 工号 = '001'");
        QVERIFY(admin::deleteOperator(*store, "2", "001").ok());
        QCOMPARE(store->scalar("select 工号 from usertable").toString(), QString("001"));
    }

    // F4 deletes the grid's current row, but only after a Yes to the confirmation question.
    void deleteFromTheWindowAsksFirst()
    {
        test::TestApp app;
        insertOperator(app.store(), "001", false);
        auto& w = app.windows().get<TAddczForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* grid = w.findChild<SumGrid*>("DBGridEh1");
        QCOMPARE(grid->rowCount(), 2);
        grid->setCurrentRow(0); // "001" sorts before "2"
        {
            messages::Script script; // answers No
            QTest::keyClick(&w, Qt::Key_F4);
            QCOMPARE(script.texts(), QStringList{"您是否确定要删除这笔用户记录吗?"});
            QCOMPARE(operatorCount(app.store()), 2);
        }
        {
            messages::Script script;
            script.answer(true);
            QTest::keyClick(&w, Qt::Key_F4);
            QCOMPARE(operatorCount(app.store()), 1);
        }
        // The grid is reloaded after the deletion, leaving only "2".
        QCOMPARE(grid->rowCount(), 1);
        grid->setCurrentRow(0); // "2", who is logged in
        messages::Script script;
        script.answer(true);
        QTest::keyClick(&w, Qt::Key_F4);
        // The confirmation is asked first and answered Yes. The refusal then comes last, so
        // lastText holds it.
        QCOMPARE(script.lastText(), QString("不能删除当前登录的操作员!"));
        QCOMPARE(operatorCount(app.store()), 1);
    }

    // An empty "focus" means the change succeeded. loginWith is the password that must verify
    // afterwards, so for every refused row "2" still logging in proves that the stored password
    // was left alone.
    void changePassword_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("oldPassword");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("loginWith"); // the password that logs in afterwards

        // Missing fields are all reported together, in form order, and the focus goes to the first
        // one that is missing. A new password of one blank counts as missing.
        QTest::newRow("all empty") << "" << "" << "" << ""
                                   << QStringList{"请选择输入工号!", "请输入旧密码!", "请输入新密码!", "请输入确认密码!"}
                                   << "DBLookupComboBox1" << "2";
        QTest::newRow("old and new empty") << "2" << "" << " " << "x" << QStringList{"请输入旧密码!", "请输入新密码!"}
                                           << "jmm" << "2";
        QTest::newRow("confirmation empty") << "2" << "2" << "x" << "" << QStringList{"请输入确认密码!"} << "qrmm"
                                            << "2";
        // The mismatch is found before the old password is looked at.
        QTest::newRow("mismatch") << "2" << "wrong" << "new1" << "new2"
                                  << QStringList{"新密码和确认密码输入不一致，请重新输入!"} << "xmm" << "2";
        // Old, new and confirmation are all given and agree, so only the old-password check is
        // left to refuse.
        QTest::newRow("wrong old") << "2" << "3" << "new1" << "new1" << QStringList{"旧密码不正确，请确认！"} << "jmm"
                                   << "2";
        QTest::newRow("changed") << "2" << "2" << "new1" << "new1" << QStringList{"密码已修改！"} << "" << "new1";
        // Trailing blanks are trimmed before new and confirmation are compared, and the trimmed
        // value is what gets stored.
        QTest::newRow("new with a trailing blank") << "2" << "2" << "new1 " << "new1" << QStringList{"密码已修改！"}
                                                   << "" << "new1";
        QTest::newRow("old as the login takes it") << "2" << " 2 " << "new1" << "new1" << QStringList{"密码已修改！"}
                                                   << "" << "new1";
    }

    void changePassword()
    {
        QFETCH(QString, id);
        QFETCH(QString, oldPassword);
        QFETCH(QString, newPassword);
        QFETCH(QString, confirm);
        QFETCH(QStringList, texts);
        QFETCH(QString, focus);
        QFETCH(QString, loginWith);
        test::TestApp app;
        auto& w = app.windows().get<TePassForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* gh = w.findChild<QLineEdit*>("ghedit");
        QCOMPARE(gh->text(), QString("2")); // opens on the logged-in operator
        QCOMPARE(w.findChild<QLineEdit*>("DBEdit5")->text(), QString("管理员"));
        gh->setText(id);
        w.findChild<QLineEdit*>("jmm")->setText(oldPassword);
        w.findChild<QLineEdit*>("xmm")->setText(newPassword);
        w.findChild<QLineEdit*>("qrmm")->setText(confirm);

        messages::Script script;
        // F2 submits the change. Every message must carry the 提示信息 caption.
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(script.texts(), texts);
        for (const messages::Shown& s : script.shown())
            QCOMPARE(s.caption, QString("提示信息"));
        // On success the old-password box is cleared rather than focused.
        if (!focus.isEmpty())
            QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        else
            QVERIFY(w.findChild<QLineEdit*>("jmm")->text().isEmpty());
        const QString stored = app.store().scalar("select 密码 from usertable where 工号 = '2'").toString();
        QVERIFY(passwords::verify(stored, loginWith));
    }

    // Choosing an operator fills the id and the name from usertable, clears any old password
    // already typed and puts the focus there. Index 0 is "001", which sorts before "2".
    void pickingAnOperatorClearsThePasswords()
    {
        test::TestApp app;
        insertOperator(app.store(), "001", false);
        auto& w = app.windows().get<TePassForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* jmm = w.findChild<QLineEdit*>("jmm");
        jmm->setText("abc");
        w.DBLookupComboBox1Click(0);
        QCOMPARE(w.findChild<QLineEdit*>("ghedit")->text(), QString("001"));
        QCOMPARE(w.findChild<QLineEdit*>("DBEdit5")->text(), QString("员工001"));
        QVERIFY(jmm->text().isEmpty());
        QVERIFY(jmm->hasFocus());
    }

    // Ticks live in the grid's model until F2 saves them, and hasPendingChanges reports them
    // meanwhile.
    void permissionGridSavesTicks()
    {
        test::TestApp app;
        insertOperator(app.store(), "001", false);
        auto& w = app.windows().get<TuserqxForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        SumGrid* grid = test::child<SumGrid>(w, "DBGridEh1");
        QCOMPARE(grid->rowCount(), 2);
        // The grid has three leading columns, then 17 permissions from column 3 (商品销售) to column
        // 19 (系统设置), then the member permission at column 20: 3 + 17 + 1 = 21 columns.
        QCOMPARE(grid->model()->columnCount(), 3 + 17 + 1);
        QCOMPARE(grid->model()->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QString("商品销售"));
        QCOMPARE(grid->model()->headerData(19, Qt::Horizontal, Qt::DisplayRole).toString(), QString("系统设置"));
        QCOMPARE(grid->model()->headerData(20, Qt::Horizontal, Qt::DisplayRole).toString(), QString("会员资料"));

        // Space ticks the cell under the cursor; a click does the same.
        QTableView* view = grid->view();
        view->setFocus();
        // columnOf finds a column by its header name, so the test does not depend on column
        // positions.
        view->setCurrentIndex(grid->model()->index(0, grid->model()->columnOf("商品销售")));
        QTest::keyClick(view, Qt::Key_Space);
        QCOMPARE(grid->model()->row(0).value("商品销售").toInt(), 1);
        QVERIFY(grid->model()->setData(grid->model()->index(0, grid->model()->columnOf("会员资料")), Qt::Checked,
                                       Qt::CheckStateRole));
        QVERIFY(w.hasPendingChanges());
        // Nothing is written before F2.
        QCOMPARE(app.store().scalar("select 商品销售 from usertable where 工号 = '001'").toInt(), 0);

        messages::Script script;
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(script.texts(), QStringList{"资料已经保存!"});
        QVERIFY(!w.hasPendingChanges());
        const QVariantMap saved = app.store().rows("select * from usertable where 工号 = '001'").value(0);
        for (const QString& p : allPermissions())
            QCOMPARE(saved.value(p).toInt(), (p == "商品销售" || p == "会员资料") ? 1 : 0);
        // Saving writes "001"'s row and leaves "2" with all rights.
        for (const QString& p : allPermissions())
            QCOMPARE(app.store().scalar(QString("select %1 from usertable where 工号 = '2'").arg(p)).toInt(), 1);

        // Opening the window again reads what was saved.
        w.hide();
        w.show();
        QCOMPARE(grid->model()->row(0).value("会员资料").toInt(), 1);
    }

    // The seeded Store has a single operator, "2". Unchecking its 系统设置 would leave no one able to
    // manage the system, so the whole save is refused. This includes the 商品销售 change, which on its
    // own would be allowed.
    void permissionGridKeepsAnAdministrator()
    {
        test::TestApp app;
        auto& w = app.windows().get<TuserqxForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        SumGrid* grid = test::child<SumGrid>(w, "DBGridEh1");
        auto* model = grid->model();
        model->setData(model->index(0, model->columnOf("商品销售")), Qt::Unchecked, Qt::CheckStateRole);
        model->setData(model->index(0, model->columnOf("系统设置")), Qt::Unchecked, Qt::CheckStateRole);
        messages::Script script;
        QTest::keyClick(&w, Qt::Key_F2);
        QCOMPARE(script.texts(), QStringList{"至少要有一个操作员拥有系统设置权限，否则将无人能管理系统!"});
        // Nothing of the refused change reached the Store.
        QCOMPARE(app.store().scalar("select 商品销售 from usertable where 工号 = '2'").toInt(), 1);
        QCOMPARE(app.store().scalar("select 系统设置 from usertable where 工号 = '2'").toInt(), 1);
        // Closing with changes not saved asks; No drops them.
        QTest::keyClick(&w, Qt::Key_Escape);
        // Escape with unsaved ticks asks whether to save. The script's default No closes the
        // window and discards them.
        QCOMPARE(script.lastText(), QString("权限已修改但还没有保存，是否保存?"));
        QVERIFY(!w.isVisible());
    }

    // Return moves to the next column of the same row and wraps from the last column to column 0.
    // With 21 columns, the 21st press gives 21 % 21 = 0, so focus ends back on the first column
    // and the view keeps it.
    void enterCyclesThroughOneRow()
    {
        test::TestApp app;
        insertOperator(app.store(), "001", false);
        auto& w = app.windows().get<TuserqxForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTableView* view = test::child<SumGrid>(w, "DBGridEh1")->view();
        view->setFocus();
        view->setCurrentIndex(test::child<SumGrid>(w, "DBGridEh1")->model()->index(1, 0));
        const int columns = test::child<SumGrid>(w, "DBGridEh1")->model()->columnCount();
        for (int i = 1; i <= columns; ++i) {
            QTest::keyClick(view, Qt::Key_Return);
            QCOMPARE(view->currentIndex().row(), 1);
            QCOMPARE(view->currentIndex().column(), i % columns);
        }
        QVERIFY(view->hasFocus());
    }

    // permissionRows reads null and 2 alike as 0, so a value other than 1 never grants a right. It
    // also leaves the password column out of the rows it returns.
    void emptyPermissionCellReadsAsNo()
    {
        test::TestStore store(true);
        store->exec("insert into usertable (工号, 姓名, 商品销售, 会员资料) values ('009', '某人', null, 2)");
        const auto rows = admin::permissionRows(*store);
        QCOMPARE(rows.value(0).value("工号").toString(), QString("009"));
        QCOMPARE(rows.value(0).value("商品销售").toInt(), 0);
        QCOMPARE(rows.value(0).value("会员资料").toInt(), 0);
        QVERIFY(!rows.value(0).contains("密码"));
    }
};

XMPOS_TEST_MAIN(TestOperators)
#include "tst_operators.moc"
