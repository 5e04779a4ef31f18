// 拼音码 and 五笔码 made from a product's name: the codes themselves, the
// product window filling them while a name is typed, and the fill of every
// empty code at once.

#include "testsupport.h"

#include "catalogue/inputcodes.h"
#include "masterdata/ui/spzlform.h"
#include "store/transaction.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>

using namespace xmpos;
using test::child;

namespace {

// Both the Unihan readings and the wubi table must exist at their default paths for the real codes
// to be made.
bool haveSources()
{
    return QFile::exists(InputCodes::defaultUnihanPath()) && QFile::exists(InputCodes::defaultWubiPath());
}

// The unbraced if expands inside the calling test function, so QSKIP returns from that test; the
// caller supplies the closing semicolon.
#define NEED_SOURCES()                                                                                             \
    if (!haveSources())                                                                                            \
    QSKIP("the Unihan readings or the wubi table are not installed (scripts/install-deps.sh installs them)")

// One key event carries the whole text with no key code, as an input method commits a word at once
// rather than key by key.
void typeChinese(QWidget* w, const QString& text)
{
    QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, text, Qt::NoModifier);
}

// One character after the other, as an input method commits them.
void typeEach(QWidget* w, const QString& text)
{
    for (const QChar c : text)
        typeChinese(w, QString(c));
}

// The codes default to null, so a product added without them has empty 拼音码 and 五笔码; the price is
// fixed at 1 to satisfy the table.
void addProduct(Store& s, const QString& code, const QString& name, const QVariant& py = {}, const QVariant& wb = {})
{
    s.exec("insert into goods (编号, 名称, 售价, 拼音码, 五笔码) values (:bh, :mc, 1, :py, :wb)",
           {{"bh", code}, {"mc", name}, {"py", py}, {"wb", wb}});
}

QVariantMap product(Store& s, const QString& code)
{
    const QList<QVariantMap> rows = s.rows("select * from goods where 编号 = :bh", {{"bh", code}});
    return rows.isEmpty() ? QVariantMap() : rows.first();
}

} // namespace

class TestInputCodes : public QObject {
    Q_OBJECT
private slots:
    // Each Chinese character gives one letter of its reading. Digits and Latin letters are kept
    // and lower-cased, full-width ones become ASCII, and punctuation is dropped. The
    // fourteen-character row comes out at thirteen letters, the width of the code column.
    void codesOfNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pinyin");
        QTest::addColumn<QString>("wubi");
        QTest::newRow("可口可乐") << "可口可乐" << "kkkl" << "sksq";
        QTest::newRow("农夫山泉") << "农夫山泉" << "nfsq" << "pfmr";
        QTest::newRow("digits and Latin letters kept")
            << "康师傅红烧牛肉面120g" << "ksfhsnrm120g" << "yjwxormd120g";
        QTest::newRow("capitals lower-cased, punctuation dropped") << "雪碧Sprite-2L（促销）" << "xbsprite2lcx" << "fgsprite2lwq";
        QTest::newRow("first of several readings: 乾 qián gān") << "乾隆" << "ql" << "fb";
        QTest::newRow("first of several readings: 万 wàn mò") << "万科" << "wk" << "dt";
        QTest::newRow("full-width letters and digits") << "ＡＤ钙奶２" << "adgn2" << "adqv2";
        QTest::newRow("cut to the column's width") << "一二三四五六七八九十百千万亿" << "yesswlqbjsbqw" << "gfdlguawvfdtd";
        QTest::newRow("empty") << "" << "" << "";
        QTest::newRow("punctuation only") << "（）——、" << "" << "";
    }
    void codesOfNames()
    {
        NEED_SOURCES();
        QFETCH(QString, name);
        QFETCH(QString, pinyin);
        QFETCH(QString, wubi);
        const InputCodes& codes = InputCodes::instance();
        QVERIFY(codes.hasPinyin());
        QVERIFY(codes.hasWubi());
        QCOMPARE(codes.pinyin(name), pinyin);
        QCOMPARE(codes.wubi(name), wubi);
    }

    // With only the wubi table missing, pinyin still works and wubi gives empty. wubiAfterRename
    // then returns the current text unchanged, since it has no code to put in its place.
    void aMissingSourceLeavesItsCodeOff()
    {
        NEED_SOURCES();
        const InputCodes noWubi(InputCodes::defaultUnihanPath(), "/nonexistent/wubi.db");
        QVERIFY(noWubi.hasPinyin());
        QVERIFY(!noWubi.hasWubi());
        QCOMPARE(noWubi.pinyin("可乐"), QString("kl"));
        QCOMPARE(noWubi.wubi("可乐"), QString());
        // What the user typed stays.
        QCOMPARE(noWubi.wubiAfterRename("", "可乐", "abc"), QString("abc"));
        QCOMPARE(noWubi.wubiAfterRename("", "可乐", ""), QString());
        const InputCodes none("/nonexistent/Unihan.txt.bz2", "/nonexistent/wubi.db");
        QVERIFY(!none.hasPinyin());
        QCOMPARE(none.pinyin("可乐"), QString());
    }

    // The current code is replaced only when it is blank or equal to the old name's code: kl is
    // 可乐's code, so it becomes kkkl, while kele does not match and stays. A cleared name clears a
    // code made from it.
    void codesFollowRenames_data()
    {
        QTest::addColumn<QString>("oldName");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty box gets the code") << "" << "可口可乐" << "" << "kkkl";
        QTest::newRow("blank box gets the code") << "" << "可乐" << "  " << "kl";
        QTest::newRow("the old name's code follows") << "可乐" << "可口可乐" << "kl" << "kkkl";
        QTest::newRow("a code typed by hand stays") << "可乐" << "可口可乐" << "kele" << "kele";
        QTest::newRow("name cleared clears its code") << "可乐" << "" << "kl" << "";
    }
    void codesFollowRenames()
    {
        NEED_SOURCES();
        QFETCH(QString, oldName);
        QFETCH(QString, newName);
        QFETCH(QString, current);
        QFETCH(QString, expected);
        QCOMPARE(InputCodes::instance().pinyinAfterRename(oldName, newName, current), expected);
    }

    // F2 starts a new product. Each character is committed separately, so the codes are remade
    // after every edit and end as kkkl and sksq once the whole name is in. F5 saves them with the
    // product.
    void typingANameFillsTheEmptyCodes()
    {
        NEED_SOURCES();
        test::TestApp app(false);
        auto& w = app.windows().get<TSpzlForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_F2);
        QTest::keyClicks(child<QLineEdit>(w, "DBEdit1"), "6901");
        typeEach(w.edit("名称"), "可口可乐");
        QCOMPARE(w.edit("名称")->text(), QString("可口可乐"));
        QCOMPARE(w.edit("拼音码")->text(), QString("kkkl"));
        QCOMPARE(w.edit("五笔码")->text(), QString("sksq"));
        QTest::keyClicks(w.edit("售价"), "3");
        messages::Script script;
        QTest::keyClick(&w, Qt::Key_F5);
        QCOMPARE(script.lastText(), QString("资料已保存!"));
        const QVariantMap saved = product(app.store(), "6901");
        QCOMPARE(saved.value("拼音码").toString(), QString("kkkl"));
        QCOMPARE(saved.value("五笔码").toString(), QString("sksq"));
    }

    void aHandTypedCodeStaysAndAMadeCodeFollowsTheName()
    {
        NEED_SOURCES();
        test::TestApp app(false);
        addProduct(app.store(), "1", "可乐", "kl", "sq");
        addProduct(app.store(), "2", "雪碧", "xuebi", "");
        auto& w = app.windows().get<TSpzlForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        child<SumGrid>(w, "spzlgrid")->setCurrentRow(0);
        QTest::keyClick(&w, Qt::Key_F3);
        QCOMPARE(w.edit("名称")->text(), QString("可乐"));
        // The whole name replaced: the codes made from 可乐 become those of 百事可乐.
        w.edit("名称")->selectAll();
        typeChinese(w.edit("名称"), "百事可乐");
        QCOMPARE(w.edit("拼音码")->text(), QString("bskl"));
        QCOMPARE(w.edit("五笔码")->text(), QString("dgsq"));

        child<SumGrid>(w, "spzlgrid")->setCurrentRow(1);
        QTest::keyClick(&w, Qt::Key_F3);
        QCOMPARE(w.edit("名称")->text(), QString("雪碧"));
        // end(false) moves the cursor to the end without selecting, so 汽水 is appended and the name
        // becomes 雪碧汽水, four characters giving the four-letter fgii.
        w.edit("名称")->end(false);
        typeChinese(w.edit("名称"), "汽水");
        QCOMPARE(w.edit("拼音码")->text(), QString("xuebi")); // typed by hand: kept
        QCOMPARE(w.edit("五笔码")->text(), QString("fgii"));  // empty: filled

        messages::Script script;
        QTest::keyClick(&w, Qt::Key_F5);
        QCOMPARE(script.lastText(), QString("资料已保存!"));
        QCOMPARE(product(app.store(), "1").value("拼音码").toString(), QString("bskl"));
        QCOMPARE(product(app.store(), "2").value("拼音码").toString(), QString("xuebi"));
        QCOMPARE(product(app.store(), "2").value("五笔码").toString(), QString("fgii"));
    }

    // fillEmpty writes only codes that are empty and keeps the ones that are filled. A product
    // counts as changed when either of its codes is filled: products 1 to 3 plus the 4500 products
    // named 牛奶 make 4503, while product 4 already has both codes.
    void fillEmptyCodesOfEveryProduct()
    {
        NEED_SOURCES();
        test::TestStore s;
        addProduct(*s, "1", "可口可乐");
        addProduct(*s, "2", "农夫山泉", "nfsq1", "");
        addProduct(*s, "3", "乾隆", "", "zz");
        addProduct(*s, "4", "雪碧", "xb", "fg");
        {
            // Enough rows to take several batches.
            Transaction tx(*s);
            for (int i = 0; i < 4500; ++i)
                addProduct(*s, QString("9%1").arg(i), "牛奶");
            tx.commit();
        }
        QCOMPARE(inputcodes::pendingCount(*s), 4503);
        QList<int> reports;
        // The callback receives a running count, and its last report equals the total changed.
        const int changed = inputcodes::fillEmpty(*s, InputCodes::instance(), [&](int n) { reports << n; });
        QCOMPARE(changed, 4503);
        QCOMPARE(reports.last(), 4503);
        QCOMPARE(product(*s, "1").value("拼音码").toString(), QString("kkkl"));
        QCOMPARE(product(*s, "1").value("五笔码").toString(), QString("sksq"));
        QCOMPARE(product(*s, "2").value("拼音码").toString(), QString("nfsq1"));
        QCOMPARE(product(*s, "2").value("五笔码").toString(), QString("pfmr"));
        QCOMPARE(product(*s, "3").value("拼音码").toString(), QString("ql"));
        QCOMPARE(product(*s, "3").value("五笔码").toString(), QString("zz"));
        QCOMPARE(product(*s, "4").value("拼音码").toString(), QString("xb"));
        // The generated codes run from 90 to 94499, so this is the last product written.
        QCOMPARE(product(*s, "94499").value("拼音码").toString(), QString("nn"));
        QCOMPARE(inputcodes::pendingCount(*s), 0);
        // The product search index follows: the new code finds the product.
        if (!test::onServer()) // the file's own index table
            QCOMPARE(s->scalar("select count(*) from goods_search where goods_search match '\"kkkl\"'").toInt(), 1);
    }

    // F11 asks first, and answering no changes nothing. Answering yes fills both products, keeps
    // the typed nfsq1 and refreshes the grid. A third press finds nothing pending and only reports
    // that, without asking.
    void theWindowFillsEveryEmptyCodeWithF11()
    {
        NEED_SOURCES();
        test::TestApp app(false);
        addProduct(app.store(), "1", "可口可乐");
        addProduct(app.store(), "2", "农夫山泉", "nfsq1", "");
        auto& w = app.windows().get<TSpzlForm>();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        messages::Script script;
        script.answer(false);
        QTest::keyClick(&w, Qt::Key_F11);
        QCOMPARE(script.shown().size(), 1);
        QVERIFY(script.shown().first().question);
        QVERIFY(product(app.store(), "1").value("拼音码").toString().isEmpty());

        script.clear();
        script.answer(true);
        QTest::keyClick(&w, Qt::Key_F11);
        QCOMPARE(script.lastText(), QString("已为 2 个商品生成拼音码、五笔码。"));
        QCOMPARE(product(app.store(), "1").value("拼音码").toString(), QString("kkkl"));
        QCOMPARE(product(app.store(), "2").value("拼音码").toString(), QString("nfsq1"));
        QCOMPARE(product(app.store(), "2").value("五笔码").toString(), QString("pfmr"));
        // The list shows the new codes.
        bool shown = false;
        for (const QVariantMap& r : child<SumGrid>(w, "spzlgrid")->model()->rows())
            shown |= r.value("编号").toString() == "1" && r.value("拼音码").toString() == "kkkl";
        QVERIFY(shown);

        script.clear();
        QTest::keyClick(&w, Qt::Key_F11);
        QCOMPARE(script.lastText(), QString("所有商品都已有拼音码和五笔码。"));
    }
};

XMPOS_TEST_MAIN(TestInputCodes)
#include "tst_inputcodes.moc"
