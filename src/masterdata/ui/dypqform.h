#pragma once
// The price-tag window of the product window. What it prints
// comes from the domain (masterdata/labels.h); the report engine is reached
// through the print hooks, and without one the buttons show the print style.

#include "widgets/poswindow.h"

#include <QVariantMap>
#include <functional>

class QPushButton;

namespace xmpos {

class TDyPqForm : public PosWindow {
    Q_OBJECT
public:
    explicit TDyPqForm(AppWindows& app, QWidget* parent = nullptr);

    // The quick-search text of the product window: tags are for the products it finds.
    void setSearchText(const QString& text) { m_search = text; }
    QList<QVariantMap> tagRows();
    // The shop's parameters (sysset), read when the window opens.
    QVariantMap shop() const { return m_shop; }

    // Previews and prints the tags through the report engine.
    std::function<void(const QList<QVariantMap>& tags, const QVariantMap& shop)> printTags;

    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Controls; from outside the window they are found by object name.
    QPushButton* BitBtn1; // 预览打印F2
    QPushButton* BitBtn2; // 打印设置F3
    QPushButton* BitBtn3; // 关闭Esc

    QString m_search;
    QVariantMap m_shop;
};

} // namespace xmpos
