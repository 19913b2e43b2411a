#include "worker_mailbox.h"

#include <QMetaObject>

namespace suite {

void WorkerMailbox::Post(std::function<void()> call)
{
    // Held while posting: the receiver cannot go between the check and the post.
    const std::lock_guard lock(mutex_);
    if (!receiver_) return;
    QMetaObject::invokeMethod(receiver_, [call = std::move(call)] { call(); }, Qt::QueuedConnection);
}

void WorkerMailbox::Close()
{
    const std::lock_guard lock(mutex_);
    receiver_ = nullptr;
}

}  // namespace suite
