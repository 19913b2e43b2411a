/*
 * Puts a menu bar above a form built by makeForm and ties the menu commands to a DocumentSession,
 * which holds the form and supplies the caption. Commands given to Connect are dropped during a
 * file system wait and otherwise run guarded. Quit calls close directly, so it meets the same
 * question in closeEvent as closing by the window's frame.
 */
#include "program_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>

#include "document_session.h"
#include "file_drop.h"
#include "file_system_wait.h"
#include "handler_guard.h"
#include "message_boxes.h"
#include "user_guide.h"
#include "window_builder.h"

namespace suite {

ProgramWindow::ProgramWindow(const std::function<FormDocument(QWidget* window)>& makeForm, ProgramAbout about)
    : commands_(CreateMenuCommands(this)), menuBar_(BuildMenuBar(this, commands_)), about_(std::move(about))
{
    FormDocument form = makeForm(this);
    // Taken now, because form is moved into the session below.
    QWidget* client = form.form;
    baseCaption_ = client->windowTitle();
    const QSize clientSize = client->size();
    UseButtonFaceBackground(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar_);
    layout->addWidget(client);
    // The bar may wrap at the form's width, so its height is asked for that width: a form of 400
    // by 300 under a bar of 22 gives 400 by 322.
    resize(clientSize.width(), clientSize.height() + menuBar_->heightForWidth(clientSize.width()));

    session_ = new DocumentSession(this, std::move(form), commands_.unlock);
    connect(session_, &DocumentSession::CaptionChanged, this, &ProgramWindow::UpdateCaption);
    // The connection covers later changes only; this sets the first caption.
    UpdateCaption();
    new FileDrop(this, [this](const QString& path) { RunGuarded(this, [&] { session_->OpenDropped(path); }); });

    Connect(commands_.newDocument, [this] { session_->New(); });
    Connect(commands_.open, [this] { session_->Open(); });
    Connect(commands_.save, [this] { session_->Save(); });
    Connect(commands_.saveAs, [this] { session_->SaveAs(); });
    connect(commands_.quit, &QAction::triggered, this, &QWidget::close);
    Connect(commands_.userGuide, [this] { OpenUserGuide(this); });
    Connect(commands_.about, [this] { ShowAboutBox(this, about_); });
}

ProgramWindow::~ProgramWindow() = default;

QWidget* ProgramWindow::Form() const
{
    return session_->Form().form;
}

void ProgramWindow::Connect(QAction* action, const std::function<void()>& command)
{
    connect(action, &QAction::triggered, this, [this, command] {
        if (!WaitingForFileSystem()) RunGuarded(this, command);  // one wait at a time
    });
}

void ProgramWindow::InsertMenuBeforeHelp(QMenu* menu)
{
    // Qualified, because the member of the same name hides the free function.
    suite::InsertMenuBeforeHelp(menuBar_, menu);
}

void ProgramWindow::OpenAtStart(const QString& path)
{
    // Read now, so that the first paint shows the document; a refusal's box
    // waits until the window is up.
    QString refusal;
    RunGuarded(this, [&] { refusal = session_->OpenWithoutBox(path); });
    // The zero timer fires from the event loop, and not at all if the window is destroyed first.
    if (!refusal.isEmpty()) QTimer::singleShot(0, this, [this, refusal] { ShowErrorLine(this, refusal); });
}

void ProgramWindow::UpdateCaption()
{
    setWindowTitle(session_->Caption(baseCaption_));
}

void ProgramWindow::closeEvent(QCloseEvent* event)
{
    bool mayClose = true;
    // Asked before the closing hook runs, so that a refusal leaves the form untouched by it.
    RunGuarded(this, [&] { mayClose = session_->MayDiscard(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    // Nothing may show once the window has gone, or the program would not end.
    if (session_->Form().closing) RunGuarded(this, session_->Form().closing);
    event->accept();
}

}  // namespace suite
