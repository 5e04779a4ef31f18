#include "app/ui/windowentries.h"

#include "app/ui/lockform.h"
#include "app/ui/locktimeform.h"
#include "app/ui/mainentries.h"
#include "app/ui/mainwindow.h"
#include "app/ui/sysform.h"

namespace xmpos {

void attachWindows(Tmain& main, AppWindows& app)
{
    main.setOpener(entry::SysParams, openModal<TSysForm>(app));
    main.setOpener(entry::LockTime, openModal<Tstm_form>(app));
    main.setOpener(entry::Lock, [&app] { Trlog_Form::lockNow(app); });
}

} // namespace xmpos
