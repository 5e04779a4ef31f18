#pragma once
// The purchase plan window: lists the products below their minimum stock,
// takes a planned quantity for each, records the plan and lists recorded plans.

#include "widgets/poswindow.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace xmpos {

class SumGrid;

class TjhjhForm : public PosWindow {
    Q_OBJECT
public:
    explicit TjhjhForm(AppWindows& app, QWidget* parent = nullptr);

    // Drops any unrecorded plan and lists the products below their minimum.
    void LqkbtnClick();
    // Shows the print style, then records the plan; true when it was recorded.
    bool lhkbtnClick();
    // Lists the recorded plans.
    void delbtnClick();

    // Closing asks first.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Controls; from outside the window they are found by object name.
    QComboBox* skf;     // 供应商：
    QLineEdit* dedit;   // supplier filter
    QDateEdit* sfd;     // 从：
    QLineEdit* Fd; // from date as text
    QDateEdit* std_;    // 到： (object name "std")
    QLineEdit* Td; // to date as text
    QPushButton* Lqkbtn; // 生成采购计划 F2
    QPushButton* lhkbtn; // 打印采购计划单F3
    QPushButton* delbtn; // 查询计划单 F4
    QPushButton* escbtn; // 关闭 Esc
    SumGrid* LmGrid; // plan lines

    enum class Listing { None, Plan, Recorded };

    void setListing(Listing listing);
    void relist();
    void edited(int row, const QString& field, const QVariant& value);

    Listing m_listing = Listing::None;
    QString m_planSupplier;
};

} // namespace xmpos
