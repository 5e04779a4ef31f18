#pragma once
// "打印销售小票": choose a committed sale and print its receipt again on the
// receipt printer (F2), with the cashier who is logged in now.

#include "print/report.h"
#include "widgets/poswindow.h"

class QPushButton;

namespace xmpos {

class SumGrid;

class TDyxpForm : public PosWindow {
    Q_OBJECT
public:
    explicit TDyxpForm(AppWindows& app, QWidget* parent = nullptr);

    // The filled receipt of the sale under the cursor; throws PrintError
    // (missing layout) or StoreError.
    print::Report receipt();
    // The PDF file of the last print when printing goes to a PDF folder.
    const QString& lastPdf() const { return m_lastPdf; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void openLists();
    void showLines(int row);
    void printReceipt();

    SumGrid* m_sales;
    SumGrid* m_lines;
    QPushButton* m_print;
    QPushButton* m_close;
    QVariantMap m_shop;
    QString m_lastPdf;
};

} // namespace xmpos
