#pragma once
// The lists products take their category, unit and warehouse from.

#include "masterdata/ui/jcmdform.h"

namespace xmpos {

class TSplbForm : public TJcMdForm {
    Q_OBJECT
public:
    explicit TSplbForm(AppWindows& app, QWidget* parent = nullptr);

protected:
    void openList() override;
};

class TSpdwForm : public TJcMdForm {
    Q_OBJECT
public:
    explicit TSpdwForm(AppWindows& app, QWidget* parent = nullptr);

protected:
    void openList() override;
};

class TCkzlForm : public TJcMdForm {
    Q_OBJECT
public:
    explicit TCkzlForm(AppWindows& app, QWidget* parent = nullptr);

protected:
    void openList() override;
};

} // namespace xmpos
