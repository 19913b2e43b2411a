/*
 * Makes a helper pool request look like a plain call: a nested event loop runs until the callback
 * stores the answer and quits it. What the answer holds afterwards decides the Kind returned.
 */
#include "file_system_wait.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

namespace suite {

namespace {

// A count because waits can nest: an event handled in one wait's loop may start another.
int waits = 0;

}  // namespace

bool WaitingForFileSystem()
{
    return waits > 0;
}

FileSystemReply WaitForFileSystem(QWidget* window, const QString& doing, const std::string& where,
                                  HelperPool::Prepare prepare)
{
    QObject receiver;
    const auto mailbox = std::make_shared<WorkerMailbox>(&receiver);
    QEventLoop loop;
    std::optional<HelperPool::Answer> answer;
    HelperPool::Shared().Ask(where, std::move(prepare), kAnswerLimit, mailbox, [&](const HelperPool::Answer& got) {
        answer = got;
        loop.quit();
    });

    // The window may be destroyed while the loop runs, hence the QPointer.
    const QPointer<QWidget> topLevel = window->window();
    const QString caption = topLevel->windowTitle();
    const QString waitingCaption = caption + " — " + doing;
    topLevel->setWindowTitle(waitingCaption);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    ++waits;
    // Ends with the answer, or with the program's end: quitting ends every
    // event loop, this one included.
    if (!answer) loop.exec();
    --waits;
    QApplication::restoreOverrideCursor();
    mailbox->Close();  // a late answer goes to nobody
    // A caption set by other code during the wait is kept.
    if (topLevel && topLevel->windowTitle() == waitingCaption) topLevel->setWindowTitle(caption);

    // Empty outer optional: the loop ended without the callback. Empty inner one: the callback
    // brought no reply.
    if (!answer) return {FileSystemReply::Kind::Quitting, {}};
    if (!*answer) return {FileSystemReply::Kind::NoAnswer, {}};
    return {FileSystemReply::Kind::Answered, std::move(**answer)};
}

}  // namespace suite
