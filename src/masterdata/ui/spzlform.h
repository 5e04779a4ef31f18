#pragma once
// The product window: the product list with its stock value, a quick search,
// the detail page with one edit per column, and the doors to price
// generation, the barcode and tag printouts and the spreadsheet export.

#include "masterdata/ui/jcmdform.h"

class QComboBox;
class QStatusBar;
class QTimer;

namespace xmpos {

class TSpzlForm : public PosWindow {
    Q_OBJECT
public:
    explicit TSpzlForm(AppWindows& app, QWidget* parent = nullptr);
    ~TSpzlForm() override;

    MasterList& list();
    MasterBinder& binder() { return *m_binder; }
    QLineEdit* edit(const QString& field) const { return m_binder->edit(field); }
    ExportHooks exportHooks = defaultExportHooks();
    // Asks for the file to import; an empty text when the user gives none.
    std::function<QString(QWidget* parent)> chooseImportFile;

    void SearchGoods();
    void BitBtn3Click(); // 添加: a new product on the detail page
    void BitBtn4Click();
    void BitBtn5Click();
    bool BitBtn9Click();
    void BitBtn7Click();
    void BitBtn6Click();
    void BitBtn8Click();
    void BitBtn1Click();
    void BitBtn10Click();
    void BitBtn11Click(); // fills every empty 拼音码 and 五笔码 from the names
    void BitBtn12Click(); // imports products from a CSV file or an Excel workbook
    void spzlgridDblClick();
    void picked(QComboBox* picker, QLineEdit* edit, const QString& field);
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Controls; from outside the window they are found by object name.
    QPushButton* BitBtn3;  // 添加 F2
    QPushButton* BitBtn4;  // 修改 F3
    QPushButton* BitBtn5;  // 删除 F4
    QPushButton* BitBtn9;  // 保存 F5
    QPushButton* BitBtn7;  // 生成售价F6
    QPushButton* BitBtn6;  // 打印 F7
    QPushButton* BitBtn8;  // 打印条码F8
    QPushButton* BitBtn1;  // 打印标签F9
    QPushButton* BitBtn10; // 导出Excel F10
    QPushButton* BitBtn2;  // 关闭 Esc
    QPushButton* BitBtn11; // 拼音五笔F11
    QPushButton* BitBtn12; // 导入F12
    QLineEdit* syedit; // quick search
    QTabWidget* sppct; // list and detail pages
    QWidget* spll; // list page
    QWidget* spmx; // detail page
    SumGrid* spzlgrid; // the products
    QLineEdit* DBEdit1; // 编号
    QLineEdit* fledit;  // 分类
    QLineEdit* ckmc;    // 仓库名称
    QLineEdit* dwedit;  // 单位
    QComboBox* splb; // category list
    QComboBox* spck; // warehouse list
    QComboBox* spdw; // unit list
    QPushButton* firstButton; // 首笔 &T
    QPushButton* priorButton; // 上一笔 &P
    QPushButton* nextButton;  // 下一笔 &N
    QPushButton* lastButton;  // 末笔 &L
    QStatusBar* StatusBar1;

    bool resolvePending();
    void showField(const QString& field);
    void openLists();
    void move(int step); // -2 first, -1 prior, 1 next, 2 last
    // A name typed: empty codes, and codes made from the name before, follow it.
    void nameEdited(const QString& name);
    void reloadList();
    // Reads the first page of the list for the quick search text and the
    // chosen order, then its footer sums in the background.
    void openPage();
    // The quick search once typing pauses: the first page is read in the
    // background, so the box keeps taking keys on a large catalogue.
    void searchInBackground();
    void sortBy(const QString& field, Qt::SortOrder order);
    void showList();
    void requestSums();
    // The Store's sums with the changes not saved yet.
    void showSums();

    static constexpr int kPageSize = 100;

    std::unique_ptr<MasterList> m_list;
    MasterBinder* m_binder;
    bool m_loading = false;
    QString m_nameBefore; // what the name box showed before the latest key
    QTimer* m_searchTimer;
    QString m_sortField;
    bool m_descending = false;
    int m_pageRequest = 0;
    int m_sumsRequest = 0;
    bool m_hasSums = false;
    QVariantMap m_sums;
};

} // namespace xmpos
