/*
 * Reads the property data on a pool thread once the window has painted, and hands the outcome back
 * on the window's own thread. The first paint event triggers Start, the worker fulfils a promise,
 * and the future watcher's finished handler stores the data or the error before it emits Ready.
 */
#include "property_data_loader.h"

#include <QEvent>
#include <QFutureWatcher>
#include <QPromise>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "data_files.h"
#include "message_boxes.h"

namespace suite {

namespace {

/// What the worker hands back: the data, or why there are none.
struct Reading {
    std::optional<data::LoadedData> loaded;
    std::string error;
};

Reading ReadInstalledData()
{
    // Turns the failure into a value here, as an exception must not leave a task of the thread
    // pool.
    try {
        return {data::LoadInstalledData(), ""};
    } catch (const std::exception& e) {
        return {std::nullopt, e.what()};
    }
}

}  // namespace

PropertyDataLoader::PropertyDataLoader(QWidget* window) : QObject(window), window_(window)
{
    window->installEventFilter(this);
}

bool PropertyDataLoader::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        // Removed at the first paint, so later repaints do not start another read.
        watched->removeEventFilter(this);
        // Behind the paint pass that sent the event, children included.
        QTimer::singleShot(0, this, &PropertyDataLoader::Start);
    }
    return false;
}

void PropertyDataLoader::Start()
{
    // Shared because QPromise can only be moved, while the pool's std::function needs a copyable
    // lambda.
    auto promise = std::make_shared<QPromise<Reading>>();
    auto* watcher = new QFutureWatcher<Reading>(this);
    connect(watcher, &QFutureWatcher<Reading>::finished, this, [this, watcher] {
        Reading reading = watcher->result();
        watcher->deleteLater();
        if (reading.loaded) {
            data_ = std::move(reading.loaded->data);
        } else {
            error_ = QString::fromStdString(reading.error);
        }
        emit Ready();
        // Only the data member was moved out above, so userFileError is still intact. The box
        // comes after Ready, so listeners need not wait for it to be closed.
        if (reading.loaded && !reading.loaded->userFileError.empty())
            ShowErrorLine(window_, QString::fromStdString(reading.loaded->userFileError) +
                                       "\nYour rows there are left out until it is put right.");
    });
    watcher->setFuture(promise->future());
    promise->start();
    QThreadPool::globalInstance()->start([promise] {
        promise->addResult(ReadInstalledData());
        promise->finish();
    });
}

}  // namespace suite
