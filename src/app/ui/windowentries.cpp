/*
 * Binds each main-window entry key to a function that opens its window, through Tmain::setOpener.
 * Most entries use openModal, which fetches the window's single instance from AppWindows and runs
 * it with exec, so the call blocks until that window closes. Three entries need more than that:
 * the lock, the sale window and system initialisation. The lambdas capture app, and in one case
 * main, by reference, so both must still exist whenever the main window calls an opener.
 */
#include "app/ui/windowentries.h"

#include "admin/ui/addczform.h"
#include "admin/ui/epassform.h"
#include "admin/ui/sjbkform.h"
#include "admin/ui/sjhfform.h"
#include "admin/ui/systeminit.h"
#include "admin/ui/userqxform.h"
#include "app/ui/lockform.h"
#include "app/ui/locktimeform.h"
#include "app/ui/mainentries.h"
#include "app/ui/mainwindow.h"
#include "app/ui/sysform.h"
#include "counter/ui/spxsform.h"
#include "counter/ui/xsthform.h"
#include "masterdata/ui/ckzlform.h"
#include "masterdata/ui/gyszlform.h"
#include "masterdata/ui/hykzlform.h"
#include "masterdata/ui/khzlform.h"
#include "masterdata/ui/spdwform.h"
#include "masterdata/ui/splbform.h"
#include "masterdata/ui/spzlform.h"
#include "masterdata/ui/ygzlform.h"
#include "records/ui/rkthlocform.h"
#include "records/ui/spbflocform.h"
#include "records/ui/spdblocform.h"
#include "records/ui/sprklocform.h"
#include "records/ui/spxslocform.h"
#include "records/ui/xsthlocform.h"
#include "reports/ui/dllocform.h"
#include "reports/ui/jbcxform.h"
#include "reports/ui/jbjsform.h"
#include "reports/ui/jxcmxbform.h"
#include "reports/ui/jytjform.h"
#include "reports/ui/xslrtjform.h"
#include "reports/ui/xspxbform.h"
#include "reports/ui/xsyjform.h"
#include "stock/ui/ckpdform.h"
#include "stock/ui/jhjhform.h"
#include "stock/ui/rkthform.h"
#include "stock/ui/spbfform.h"
#include "stock/ui/spdbform.h"
#include "stock/ui/sprkform.h"

namespace xmpos {

void attachWindows(Tmain& main, AppWindows& app)
{
    // openModal returns a lambda that looks the window up in app on each call, so the window is
    // fetched when the entry is used, not when it is attached here.
    main.setOpener(entry::SysParams, openModal<TSysForm>(app));
    main.setOpener(entry::LockTime, openModal<Tstm_form>(app));
    // Locking is an action rather than a window: the opener calls Trlog_Form::lockNow directly
    // instead of opening a dialog.
    main.setOpener(entry::Lock, [&app] { Trlog_Form::lockNow(app); });

    // The sale window is fetched first so that its lockScreen hook can be set before exec. The
    // hook is reassigned at every opening, each time to the same lock call.
    main.setOpener(entry::Sale, [&app] {
        auto& sale = app.get<Tspxsform>();
        // The sale window's 锁屏 locks the whole program, which the lock window does.
        sale.lockScreen = [&app] { Trlog_Form::lockNow(app); };
        // exec runs the sale window modally, so this opener returns only once the sale window has
        // closed.
        sale.exec();
    });
    // The sale return and stock movement windows open like any other window; unlike the sale
    // window, they get no lock hook.
    main.setOpener(entry::SaleReturn, openModal<Txsthform>(app));
    main.setOpener(entry::Purchase, openModal<Tsprkform>(app));
    main.setOpener(entry::PurchaseReturn, openModal<Trkthform>(app));
    main.setOpener(entry::Transfer, openModal<TSpdbForm>(app));
    main.setOpener(entry::WriteOff, openModal<TspbfForm>(app));

    main.setOpener(entry::SaleRecords, openModal<TspxslocForm>(app));
    main.setOpener(entry::SaleReturnRecords, openModal<TXsthLocForm>(app));
    main.setOpener(entry::PurchaseRecords, openModal<TsprklocForm>(app));
    main.setOpener(entry::PurchaseReturnRecords, openModal<TrkthlocForm>(app));
    main.setOpener(entry::TransferRecords, openModal<TspdbLocForm>(app));
    main.setOpener(entry::WriteOffRecords, openModal<TspbfLocForm>(app));
    main.setOpener(entry::Stock, openModal<TckpdForm>(app));
    main.setOpener(entry::PurchasePlan, openModal<TjhjhForm>(app));

    main.setOpener(entry::Products, openModal<TSpzlForm>(app));
    main.setOpener(entry::Categories, openModal<TSplbForm>(app));
    main.setOpener(entry::Units, openModal<TSpdwForm>(app));
    main.setOpener(entry::Warehouses, openModal<TCkzlForm>(app));
    main.setOpener(entry::Customers, openModal<TKhzlForm>(app));
    main.setOpener(entry::Suppliers, openModal<TGyszlForm>(app));
    main.setOpener(entry::Staff, openModal<TygzlForm>(app));
    main.setOpener(entry::Members, openModal<ThykzlForm>(app));

    main.setOpener(entry::ShiftSettlement, openModal<TjbjsForm>(app));
    main.setOpener(entry::Profit, openModal<TxslrtjForm>(app));
    main.setOpener(entry::Overview, openModal<TJytjForm>(app));
    main.setOpener(entry::Ledger, openModal<TjxcmxbForm>(app));
    main.setOpener(entry::Ranking, openModal<Txspxbform>(app));
    main.setOpener(entry::Performance, openModal<Txsyjform>(app));
    main.setOpener(entry::ShiftQuery, openModal<TjbcxForm>(app));
    main.setOpener(entry::LoginQuery, openModal<TDlLocForm>(app));

    // These administration entries all open modally, except system initialisation below.
    main.setOpener(entry::Operators, openModal<TAddczForm>(app));
    main.setOpener(entry::PasswordChange, openModal<TePassForm>(app));
    main.setOpener(entry::Permissions, openModal<TuserqxForm>(app));
    main.setOpener(entry::Backup, openModal<Tsjbk_form>(app));
    main.setOpener(entry::Restore, openModal<Tsjhf_form>(app));
    // System initialisation is handed a pointer to the main window, so main is captured as well.
    // The lambda is stored in main itself.
    main.setOpener(entry::SystemInit, [&app, &main] { runSystemInit(app, &main); });
}

} // namespace xmpos
