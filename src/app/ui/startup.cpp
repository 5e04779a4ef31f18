#include "app/ui/startup.h"

#include "app/ui/loginform.h"
#include "app/ui/mainwindow.h"
#include "widgets/messages.h"

namespace xmpos {

Startup::Startup(const QString& programDir, std::unique_ptr<Clock> clock)
    : m_ctx(programDir, std::move(clock)), m_windows(m_ctx)
{
}

TLoginForm& Startup::login() { return m_windows.get<TLoginForm>(); }

void Startup::start()
{
    // The login window comes first so that it is the main window of the run.
    TLoginForm& loginWindow = login();
    m_windows.get<Tmain>();
    const QString failure = m_ctx.openStore();
    if (!failure.isEmpty())
        messages::error(nullptr, failure);
    loginWindow.show();
}

} // namespace xmpos
