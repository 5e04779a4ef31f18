#pragma once
// The windows of one running program: each window class has one long-lived
// instance, made on first use, so a window keeps its controls' contents
// between openings. Windows reach each other and the shared context here.

#include "session/appcontext.h"

#include <QWidget>
#include <map>
#include <typeindex>
#include <vector>

namespace xmpos {

class AppWindows {
public:
    explicit AppWindows(AppContext& ctx) : m_ctx(ctx) {}
    ~AppWindows()
    {
        // Later windows may refer to earlier ones: delete in reverse order.
        for (auto it = m_order.rbegin(); it != m_order.rend(); ++it)
            delete *it;
    }
    AppWindows(const AppWindows&) = delete;
    AppWindows& operator=(const AppWindows&) = delete;

    AppContext& ctx() { return m_ctx; }

    template <class W> W& get()
    {
        const std::type_index key(typeid(W));
        auto found = m_windows.find(key);
        if (found != m_windows.end())
            return *static_cast<W*>(found->second);
        W* w = new W(*this);
        m_windows.emplace(key, w);
        m_order.push_back(w);
        return *w;
    }

    template <class W> bool exists() const { return m_windows.count(std::type_index(typeid(W))) > 0; }

private:
    AppContext& m_ctx;
    std::map<std::type_index, QWidget*> m_windows;
    std::vector<QWidget*> m_order;
};

} // namespace xmpos
