#pragma once

#include <QObject>
#include <QString>

#include "file_stamp.h"
#include "form_document.h"

class QAction;
class QWidget;

namespace suite {

/// The document a main window shows: which file it is, what was last saved
/// or opened, and the commands New, Open, Save and Save As with the question
/// before work is lost. Boxes and file dialogs open over `window`.
class DocumentSession : public QObject {
    Q_OBJECT

public:
    /// `unlock` is the window's "Unlock Fixed Parameters" check item.
    DocumentSession(QWidget* window, FormDocument form, QAction* unlock);

    const FormDocument& Form() const { return form_; }
    bool HasDocument() const { return !path_.isEmpty(); }
    /// The open document's absolute path; empty with none.
    QString Path() const { return path_; }
    /// True while the open document differs from what was last saved or opened.
    bool IsModified() const;
    /// The window's caption: `base` with no document, else
    /// "name.ext — base", with "*" after the name while it is modified.
    QString Caption(const QString& base) const;

    /// When work would be lost, asks "Save the changes to “<name>”?" and
    /// saves on Save. False when the user cancels or the save fails.
    bool MayDiscard();

    /// Opens `path` without asking; a refused document shows its box and
    /// leaves the window as it was. True when it was opened.
    bool OpenFile(const QString& path);

    /// Opens `path` like OpenFile but shows no box: returns the refusal's
    /// message, empty when the document was opened.
    QString OpenWithoutBox(const QString& path);

public slots:
    /// The presets again, Unlock unchecked, no document.
    void New();
    /// The file dialog, filtered by the program's extension.
    void Open();
    /// Opens a file dropped on the window, asking first when work would be lost.
    void OpenDropped(const QString& path);
    /// Saves to the document, or asks for a name when there is none.
    bool Save();
    /// Asks for a name, adds the extension when it is missing, and saves.
    bool SaveAs();

signals:
    /// The document, its name or its modified state may have changed.
    void CaptionChanged();

private:
    void SetUnlocked(bool unlocked);
    /// Shows `texts` (presets where a key is missing) and runs the window's start.
    void ShowTexts(const document::Texts& texts);
    /// Saves to `path` over the file as `expected`; asks first when another is there.
    bool SaveTo(const QString& path, const document::FileStamp& expected);
    /// Asks whether to write over what another program put at `path`.
    bool MayOverwrite(const QString& path, const document::FileStamp& expected);
    /// The question's answer when work would be lost; true without a question otherwise.
    bool WouldLoseWork() const;
    QString Extension() const;

    QWidget* window_;
    FormDocument form_;
    QAction* unlock_;
    QString path_;
    document::Texts saved_;
    document::FileStamp stamp_;  ///< the document's file as last opened or saved
    bool everUnlocked_ = false;
    bool tabOrderUnlocked_ = false;
};

}  // namespace suite
