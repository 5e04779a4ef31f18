// A small demonstration shop, so the program can be tried at once.

#include "app/newstore.h"

#include "store/money.h"
#include "store/schema.h"
#include "store/store.h"

#include <cmath>

namespace xmpos {
namespace {

// One product of the demonstration catalogue; only the sale price is given, and the cost,
// wholesale and member prices are derived from it when the product is inserted.
struct DemoProduct {
    const char* name;
    // Written into the 规格 column.
    const char* packSize;
    const char* unit;
    // Units and categories are also gathered from these fields into their own tables, each value
    // once.
    const char* category;
    double price;
    const char* pinyin;
    const char* wubi;
    const char* maker;
};

// Names, pinyin initials and five-stroke codes of the demonstration products.
const DemoProduct kProducts[] = {
    {"可口可乐", "500ml", "瓶", "饮料", 3.00, "kkkl", "skst", "可口可乐饮料有限公司"},
    {"百事可乐", "500ml", "瓶", "饮料", 3.00, "bskl", "dgsq", "百事饮料有限公司"},
    {"雪碧", "500ml", "瓶", "饮料", 3.00, "xb", "fg", "可口可乐饮料有限公司"},
    {"芬达橙味", "500ml", "瓶", "饮料", 3.00, "fdcw", "apsk", "可口可乐饮料有限公司"},
    {"农夫山泉", "550ml", "瓶", "饮料", 2.00, "nfsq", "pfmr", "农夫山泉股份有限公司"},
    {"康师傅冰红茶", "500ml", "瓶", "饮料", 3.50, "ksfbhc", "yjwuxa", "康师傅饮品有限公司"},
    {"统一绿茶", "500ml", "瓶", "饮料", 3.50, "tylc", "xgxa", "统一企业有限公司"},
    {"王老吉凉茶", "310ml", "听", "饮料", 4.50, "wljlc", "gffua", "王老吉药业股份有限公司"},
    {"红牛维生素饮料", "250ml", "罐", "饮料", 6.00, "hnwssyl", "xrxtgqu", "红牛维他命饮料有限公司"},
    {"美汁源果粒橙", "450ml", "瓶", "饮料", 4.00, "mzygllc", "uiijos", "可口可乐饮料有限公司"},
    {"伊利纯牛奶", "250ml", "盒", "乳制品", 3.20, "ylcnn", "wtxrv", "伊利实业集团股份有限公司"},
    {"蒙牛纯牛奶", "250ml", "盒", "乳制品", 3.20, "mncnn", "arxrv", "蒙牛乳业股份有限公司"},
    {"光明酸奶", "200g", "杯", "乳制品", 5.50, "gmsn", "ijsv", "光明乳业股份有限公司"},
    {"旺仔牛奶", "245ml", "罐", "乳制品", 5.00, "wznn", "jwrv", "旺旺食品有限公司"},
    {"养乐多", "100ml", "瓶", "乳制品", 2.50, "yld", "uqq", "养乐多乳品有限公司"},
    {"乐事薯片原味", "70g", "袋", "零食", 7.50, "lsspyw", "qgali", "百事食品有限公司"},
    {"奥利奥饼干", "116g", "盒", "零食", 9.90, "alobg", "ttqqf", "亿滋食品有限公司"},
    {"好丽友派", "204g", "盒", "零食", 14.50, "hlyp", "vgdi", "好丽友食品有限公司"},
    {"德芙巧克力", "43g", "块", "零食", 10.50, "dfqkl", "taadl", "玛氏食品有限公司"},
    {"旺旺雪饼", "84g", "袋", "零食", 6.50, "wwxb", "jjfq", "旺旺食品有限公司"},
    {"三只松鼠坚果", "210g", "袋", "零食", 29.90, "szssjg", "dksvjj", "三只松鼠股份有限公司"},
    {"卫龙辣条", "106g", "袋", "零食", 5.00, "wllt", "bdut", "卫龙食品有限公司"},
    {"洽洽香瓜子", "260g", "袋", "零食", 11.80, "qqxgz", "iitrb", "洽洽食品股份有限公司"},
    {"康师傅红烧牛肉面", "104g", "袋", "方便食品", 3.50, "ksfhsnrm", "yjwxorm", "康师傅控股有限公司"},
    {"统一老坛酸菜面", "121g", "袋", "方便食品", 4.00, "tyltscm", "xgfsae", "统一企业有限公司"},
    {"今麦郎弹面", "110g", "袋", "方便食品", 3.00, "jmltm", "wgyxd", "今麦郎食品有限公司"},
    {"双汇王中王火腿肠", "400g", "袋", "方便食品", 12.50, "shwzwhtc", "cigkgoe", "双汇发展股份有限公司"},
    {"金龙鱼调和油", "5L", "桶", "粮油", 69.90, "jlytho", "qdqyti", "益海嘉里粮油有限公司"},
    {"鲁花花生油", "5L", "桶", "粮油", 139.00, "lhhsy", "qawti", "鲁花集团有限公司"},
    {"五常大米", "5kg", "袋", "粮油", 59.90, "wcdm", "gido", "五常米业有限公司"},
    {"香满园面粉", "5kg", "袋", "粮油", 29.90, "xmymf", "tilod", "益海嘉里粮油有限公司"},
    {"海天生抽", "500ml", "瓶", "调味品", 8.50, "htsc", "igtr", "海天调味食品股份有限公司"},
    {"海天老抽王", "500ml", "瓶", "调味品", 9.50, "htlcw", "igfrg", "海天调味食品股份有限公司"},
    {"恒顺香醋", "500ml", "瓶", "调味品", 7.80, "hsxc", "nktsi", "恒顺醋业股份有限公司"},
    {"太太乐鸡精", "200g", "袋", "调味品", 10.50, "ttljj", "ddqco", "太太乐食品有限公司"},
    {"中盐加碘精制盐", "400g", "袋", "调味品", 2.50, "zyjdjzy", "kflkorf", "中国盐业集团有限公司"},
    {"老干妈风味豆豉", "280g", "瓶", "调味品", 11.50, "lgmfwdc", "fvvmkgf", "老干妈风味食品有限公司"},
    {"青岛啤酒", "500ml", "听", "酒类", 6.00, "qdpj", "gqks", "青岛啤酒股份有限公司"},
    {"雪花啤酒", "500ml", "听", "酒类", 4.50, "xhpj", "fwks", "华润雪花啤酒有限公司"},
    {"红星二锅头", "500ml", "瓶", "酒类", 16.00, "hxegt", "xjfqu", "红星股份有限公司"},
    {"牛栏山二锅头", "500ml", "瓶", "酒类", 18.00, "nlsegt", "rsmfqu", "牛栏山酒厂"},
    {"张裕干红葡萄酒", "750ml", "瓶", "酒类", 88.00, "zygfptj", "xpfxaai", "张裕葡萄酿酒股份有限公司"},
    {"中华香烟软包", "20支", "包", "烟草", 65.00, "zhxyrb", "kwtolq", "上海烟草集团"},
    {"高露洁牙膏", "140g", "支", "日化", 12.90, "gljyg", "yfxay", "高露洁棕榄有限公司"},
    {"云南白药牙膏", "120g", "支", "日化", 26.00, "ynbyyg", "fflaay", "云南白药集团股份有限公司"},
    {"舒肤佳香皂", "125g", "块", "日化", 6.50, "sfjxz", "weltr", "宝洁有限公司"},
    {"海飞丝洗发水", "400ml", "瓶", "日化", 45.00, "hfsxfs", "inxini", "宝洁有限公司"},
    {"飘柔洗发水", "400ml", "瓶", "日化", 35.00, "prxfs", "scini", "宝洁有限公司"},
    {"立白洗衣粉", "1.6kg", "袋", "日化", 19.90, "lbxyf", "uriyo", "立白集团有限公司"},
    {"蓝月亮洗衣液", "1kg", "瓶", "日化", 26.90, "lylxyy", "aeyiyi", "蓝月亮有限公司"},
    {"心相印抽纸", "3包", "提", "日化", 15.90, "xxycz", "nsqrx", "恒安集团有限公司"},
    {"维达卷纸", "10卷", "提", "日化", 29.90, "wdjz", "xduxx", "维达纸业有限公司"},
    {"洁柔湿巾", "80片", "包", "日化", 9.90, "jrsj", "icim", "中顺洁柔纸业股份有限公司"},
    {"晨光中性笔", "0.5mm", "支", "文具", 2.00, "cgzxb", "jikntt", "晨光文具股份有限公司"},
    {"得力笔记本", "A5", "本", "文具", 5.50, "dlbjb", "tltys", "得力集团有限公司"},
    {"南孚电池5号", "2粒", "板", "日用百货", 9.90, "nfdc5h", "fijik", "南孚电池有限公司"},
    {"天堂晴雨伞", "三折", "把", "日用百货", 49.00, "ttqys", "gijfu", "天堂伞业有限公司"},
    {"双喜打火机", "普通", "个", "日用百货", 1.00, "sxdhj", "cfrom", "双喜制品厂"},
    {"乐扣保鲜盒", "800ml", "个", "日用百货", 35.00, "lkbxh", "qrwqw", "乐扣乐扣有限公司"},
    {"妙洁保鲜膜", "30m", "卷", "日用百货", 12.50, "mjbxm", "viwqe", "妙洁家庭用品有限公司"},
};

// Rounds a derived price to two decimals, halves away from zero, doing the rounding on a Money
// value.
double cents(double v) { return Money::fromDouble(v).rounded(2, Rounding::HalfAwayFromZero).toDouble(); }

// A valid EAN-13 code: a Chinese 69 prefix, the item number, and the check digit.
QString ean13(int item)
{
    // Twelve digits: the prefix 6920 and item + 1001 padded to eight digits, so item 0 gives
    // 692000001001.
    QString digits = QString("6920%1").arg(item + 1001, 8, 10, QChar('0'));
    int sum = 0;
    // Weights alternate 1, 3, 1, 3 from the left; for item 0 the sum is 6 + 27 + 2 + 1 + 3 = 39.
    for (int i = 0; i < 12; ++i)
        sum += digits.at(i).digitValue() * (i % 2 == 0 ? 1 : 3);
    // The outer % 10 turns a remainder of 0 into check digit 0 rather than 10; for item 0 it is
    // (10 - 9) % 10 = 1, giving 6920000010011.
    return digits + QString::number((10 - sum % 10) % 10);
}

} // namespace

// Expects the rows from addInitialRows to be there already: the settings update has no where
// clause and changes the single settings row, and the goods rows name the main warehouse inserted
// there.
void addDemoData(Store& store)
{
    store.exec(
        QString("update %1 set 地址 = :dz, 电话 = :dh, 传真 = :cz, 单据说明 = :sm").arg(schema::kSettings),
        {{"dz", "溪茗路88号"},
         {"dh", "0571-88886666"},
         {"cz", "0571-88886667"},
         {"sm", "货物当面点清，过后概不负责。"}});
    // The second warehouse, code 02 after the initial 01; every fifth product is placed in it.
    store.exec(
        QString("insert into %1 (仓库编号, 仓库名称, 负责人, 地点) values ('02', '门市仓库', '李明', '前店')")
            .arg(schema::kWarehouses));

    // Collected in first-seen order, each value once, so their tables get no duplicates although
    // many products share a category or unit.
    QStringList categories, units;
    for (const DemoProduct& p : kProducts) {
        if (!categories.contains(p.category))
            categories << p.category;
        if (!units.contains(p.unit))
            units << p.unit;
    }
    for (const QString& c : categories)
        store.exec(QString("insert into %1 (分类) values (:fl)").arg(schema::kCategories), {{"fl", c}});
    for (const QString& u : units)
        store.exec(QString("insert into %1 (单位) values (:dw)").arg(schema::kUnits), {{"dw", u}});

    // Goods rows below refer to suppliers by name. The contact list in the insert is indexed in
    // parallel with this list, so it needs as many entries.
    const QStringList suppliers = {"杭州百货批发有限公司", "浙江食品供应链有限公司", "华东日化贸易有限公司"};
    // Supplier numbers run G001 to G003, from i + 1 padded to three digits.
    for (int i = 0; i < suppliers.size(); ++i)
        store.exec(
            QString("insert into %1 (编号, 名称, 电话, 地址, 联系人) values (:bh, :mc, :dh, :dz, :lxr)")
                .arg(schema::kSuppliers),
            {{"bh", QString("G%1").arg(i + 1, 3, 10, QChar('0'))},
             {"mc", suppliers[i]},
             {"dh", QString("0571-8700%1").arg(i + 1)},
             {"dz", "杭州市"},
             {"lxr", QStringList{"王经理", "陈经理", "赵经理"}[i]}});

    // The product's zero-based position in kProducts; the barcode, product code, minimum stock,
    // stock, supplier and warehouse are all derived from it.
    int item = 0;
    for (const DemoProduct& p : kProducts) {
        const double price = p.price;
        // For a price of 3.00: cost 2.16, wholesale 2.58, member price 2.85.
        const double cost = cents(price * 0.72);
        const double wholesale = cents(price * 0.86);
        const double member = cents(price * 0.95);
        // Minimum stock cycles from 5 to 10. Item 4 gets a minimum of 9 and, since 4 % 9 == 4, a
        // stock of 7. Other items hold 20 + (item * 7) % 80, between 20 and 99; for example, item
        // 1 holds 27.
        const int low = 5 + item % 6;
        // A few products sit below their minimum so the purchase plan has work to do.
        const int stock = item % 9 == 4 ? low - 2 : 20 + (item * 7) % 80;
        // Products in the 日化 category always come from the third supplier; the others alternate
        // between the first two by item parity.
        const QString supplier = suppliers[p.category == QString("日化") ? 2 : item % 2];
        // The 编号 column holds the EAN-13 barcode, and 商品编码 runs SP0001 onward from item + 1. The
        // upper stock limit is 200 for every product.
        store.exec("insert into goods (编号, 商品编码, 名称, 型号, 规格, 分类, 单位, 仓库数量, 进价, 售价, 会员价, "
                   "批发价, 库存上限, 库存下限, 厂家, 产地, 拼音码, 五笔码, 备注, 供应商, 仓库名称) values "
                   "(:bh, :bm, :mc, '', :gg, :fl, :dw, :sl, :jj, :sj, :hyj, :pfj, :sx, :xx, :cj, '中国', "
                   ":py, :wb, '', :gys, :ck)",
                   {{"bh", ean13(item)},
                    {"bm", QString("SP%1").arg(item + 1, 4, 10, QChar('0'))},
                    {"mc", p.name},
                    {"gg", p.packSize},
                    {"fl", p.category},
                    {"dw", p.unit},
                    {"sl", stock},
                    {"jj", cost},
                    {"sj", price},
                    {"hyj", member},
                    {"pfj", wholesale},
                    {"sx", 200},
                    {"xx", low},
                    {"cj", p.maker},
                    {"py", p.pinyin},
                    {"wb", p.wubi},
                    {"gys", supplier},
                    {"ck", item % 5 == 0 ? "门市仓库" : "主仓库"}});
        // Incremented last, so every value derived above uses the zero-based position.
        ++item;
    }

    // Each customer list gives number, name, phone and contact, read by index in the insert below.
    const QList<QStringList> customers = {{"K001", "溪茗小学食堂", "0571-86001234", "张老师"},
                                          {"K002", "东方物业公司", "0571-86005678", "刘主任"},
                                          {"K003", "阳光幼儿园", "0571-86009012", "孙园长"}};
    for (const QStringList& c : customers)
        store.exec(
            QString("insert into %1 (编号, 名称, 电话, 联系人, 地址) values (:bh, :mc, :dh, :lxr, '杭州市')")
                .arg(schema::kCustomers),
            {{"bh", c[0]}, {"mc", c[1]}, {"dh", c[2]}, {"lxr", c[3]}});

    // Each staff list gives number, name, sex, department and post, in the order the insert reads
    // them.
    const QList<QStringList> staff = {{"001", "张丽", "女", "前台", "收银员"},
                                      {"002", "王强", "男", "前台", "收银员"},
                                      {"003", "李明", "男", "仓库", "仓管员"},
                                      {"004", "陈静", "女", "办公室", "会计"}};
    for (const QStringList& s : staff)
        store.exec("insert into staff (编号, 姓名, 性别, 部门, 职务, 入职日期) values (:bh, :xm, :xb, :bm, :zw, "
                   "'2025-03-01')",
                   {{"bh", s[0]}, {"xm", s[1]}, {"xb", s[2]}, {"bm", s[3]}, {"zw", s[4]}});

    const QList<QStringList> members = {{"8800000001", "周敏", "女", "13800000001", "1200.50"},
                                        {"8800000002", "吴涛", "男", "13800000002", "356.00"},
                                        {"8800000003", "郑洁", "女", "13800000003", "0"}};
    for (const QStringList& m : members)
        store.exec("insert into member (会员卡号, 姓名, 性别, 电话, 累计金额, 已用积分, 折扣, 换算金额) values "
                   "(:kh, :xm, :xb, :dh, :lj, 0, 1, 1)",
                   {{"kh", m[0]}, {"xm", m[1]}, {"xb", m[2]}, {"dh", m[3]}, {"lj", m[4].toDouble()}});
}

} // namespace xmpos
