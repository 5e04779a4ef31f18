#pragma once
// Reading in the background while the window goes on taking keys: the work
// runs on a pooled thread with a Store connection of its own (a connection
// belongs to the thread that opened it), and its result is handed to the
// window's thread later. A window that is gone by then gets nothing; a
// window that asked again meanwhile compares its own counter and drops the
// stale answer. A Store failure in the background is dropped as well: the
// window shows what it had, and its next reading reports the failure.

#include "store/store.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>
#include <functional>
#include <memory>
#include <optional>

namespace xmpos {

template <typename T>
void readInBackground(QObject* receiver, const QString& storePath, std::function<T(Store&)> work,
                      std::function<void(T)> done)
{
    QPointer<QObject> guard(receiver);
    QThreadPool::globalInstance()->start([guard, storePath, work = std::move(work), done = std::move(done)] {
        auto result = std::make_shared<std::optional<T>>();
        try {
            auto store = Store::open(storePath);
            *result = work(*store);
        } catch (const StoreError&) {
            return;
        }
        // Delivered through the application object, which outlives every
        // window; the guard then tells whether the window is still there.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, done, result] {
                if (guard && *result)
                    done(std::move(**result));
            },
            Qt::QueuedConnection);
    });
}

} // namespace xmpos
