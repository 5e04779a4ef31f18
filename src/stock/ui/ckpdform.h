#pragma once
// The stock list and stocktaking window: lists the products that have stock,
// takes counts typed down the list, applies them to the stock and prints the
// count sheet.

#include "print/report.h"
#include "stock/stocktake.h"
#include "widgets/poswindow.h"

#include <functional>

class QComboBox;
class QPushButton;

namespace xmpos {

class SumGrid;

class TckpdForm : public PosWindow {
    Q_OBJECT
public:
    explicit TckpdForm(AppWindows& app, QWidget* parent = nullptr);

    // Starts a new count: empties the counts and lists the products.
    void BitBtn1Click();
    // Applies the counts after asking; true when the stock was updated.
    bool BitBtn2Click();
    // Previews the count sheet of the listed products.
    void BitBtn3Click();
    // Starts a new count over every product, those without stock too.
    void BitBtn5Click();

    // Shows the filled count sheet; the preview window by default.
    std::function<void(const print::Report&)> showSheet;

    stocktake::Filter filter() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Controls; from outside the window they are found by object name.
    QComboBox* sfl;        // 商品类别：
    QComboBox* sck;        // 仓库：
    QPushButton* BitBtn1;  // 库存查询F2
    QPushButton* BitBtn2;  // 更新库存F3
    QPushButton* BitBtn3;  // 打印盘点表F4
    QPushButton* BitBtn4;  // 关闭Esc
    QPushButton* BitBtn5;  // 全部商品F5
    SumGrid* DBGridEh1; // stock lines

    void fillChoices();
    void relist();
    // Reads the first page of the listing in the chosen order; the next
    // pages follow as the grid scrolls, the footer sum in the background.
    void openPage();
    // Reads every page not read yet (for the printout and to find a product).
    void readAll();
    // Empties the counts in the Store when a new count has begun and they are not emptied yet.
    void clearCounts();
    void edited(int row, const QString& field, const QVariant& value);

    static constexpr int kPageSize = 100;
    QString m_sortField;
    bool m_descending = false;
    int m_sumsRequest = 0;
    bool m_countsToClear = false;
    bool m_opened = false;
    bool m_allProducts = false; // the listing holds every product, not only those with stock // the count begun as the window opened is under way
};

} // namespace xmpos
