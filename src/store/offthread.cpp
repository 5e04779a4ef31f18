/*
 * Runs a job on a new QThread while a local event loop on the calling thread keeps handling
 * everything but user input. Progress calls are queued back to that thread through a relay object,
 * and an exception the job throws is caught, carried across and rethrown once the thread has
 * ended.
 */
#include "store/offthread.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QThread>
#include <exception>
#include <memory>

namespace xmpos {

void runOffThread(const std::function<void(const Progress& progress)>& work, const Progress& progress)
{
    // Receives the progress reports on the calling thread.
    QObject relay;
    const Progress report = [&relay, progress](int done) {
        if (progress)
            QMetaObject::invokeMethod(&relay, [progress, done] { progress(done); }, Qt::QueuedConnection);
    };
    std::exception_ptr failure;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            work(report);
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QEventLoop loop;
    // Queued, so the quit still reaches the loop when the thread finishes before exec starts; the
    // loop then ends on its first pass.
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    thread->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    thread->wait();
    // Reports posted just before the end are delivered before returning.
    QCoreApplication::sendPostedEvents(&relay, QEvent::MetaCall);
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace xmpos
