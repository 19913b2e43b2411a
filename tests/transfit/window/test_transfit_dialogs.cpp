#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "clear_data_dialog.h"
#include "modal_answer.h"
#include "suite_fonts.h"
#include "window_under_test.h"

using suite::testing::AnswerModals;
using suite::testing::ModalSeen;
using transfit::testing::WindowUnderTest;

namespace {

/// How the user closes "Clear Input Data?".
enum class Answer { OkButton, CancelButton, EnterOnOpeningFocus, Escape, CloseBox };

/// The 125 fields a confirmed clear empties: the grid, the count, Dconst
/// and ωg of both sets; Edit122, the file name, is not among them.
QStringList ClearedFields()
{
    QStringList names;
    for (int number = 1; number <= 126; ++number) {
        if (number != 122) names << QString("Edit%1").arg(number);
    }
    return names;
}

}  // namespace

Q_DECLARE_METATYPE(Answer)

/// "Clear Data(&R)" with its confirmation, and what a clear leaves behind.
class TestTransfitDialogs : public transfit::testing::WindowTest {
    Q_OBJECT

private:
    QString Text(const QString& field) const { return window_->Find<QLineEdit>(field)->text(); }

    /// Presses Alt+R and closes the confirmation as `answer` says; returns
    /// the title and opening focus the dialog showed.
    QStringList ClearAnswering(Answer answer)
    {
        QStringList shown;
        QSignalSpy closed(&window_->Form().ClearQuestion(), &QDialog::finished);
        AnswerModals(
            [&] {
                QTest::keyClick(&window_->Form(), Qt::Key_R, Qt::AltModifier);
                QTRY_COMPARE(closed.count(), 1);
            },
            0,
            [&](QWidget* dialog) {
                // Answered only once it is active, as a user would see it.
                if (!QTest::qWaitForWindowActive(dialog)) shown << "dialog not active";
                shown << dialog->windowTitle() << (dialog->focusWidget() ? dialog->focusWidget()->objectName() : "");
                switch (answer) {
                case Answer::OkButton:
                    QTest::mouseClick(dialog->findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
                    break;
                case Answer::CancelButton:
                    QTest::mouseClick(dialog->findChild<QPushButton*>("BitBtn2"), Qt::LeftButton);
                    break;
                case Answer::EnterOnOpeningFocus: QTest::keyClick(dialog->focusWidget(), Qt::Key_Return); break;
                case Answer::Escape: QTest::keyClick(dialog, Qt::Key_Escape); break;
                case Answer::CloseBox: dialog->close(); break;
                }
            });
        if (!window_->Reactivate()) shown << "main window not active again";
        return shown;
    }

    QList<ModalSeen> Click(const char* button)
    {
        return AnswerModals([&] { QTest::mouseClick(window_->Find<QPushButton>(button), Qt::LeftButton); });
    }

private slots:
    void clearAsAnswered_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("OK") << Answer::OkButton << true;
        QTest::newRow("Cancel") << Answer::CancelButton << false;
        QTest::newRow("Enter on the opening focus") << Answer::EnterOnOpeningFocus << false;
        QTest::newRow("Esc") << Answer::Escape << false;
        QTest::newRow("close box") << Answer::CloseBox << false;
    }

    void clearAsAnswered()
    {
        QFETCH(Answer, answer);
        QFETCH(bool, cleared);
        QStringList before;
        for (const QString& field : ClearedFields()) before << Text(field);

        const QStringList shown = ClearAnswering(answer);

        QCOMPARE(shown, QStringList({"Clear Input Data?", "BitBtn2"}));
        QStringList after;
        for (const QString& field : ClearedFields()) after << Text(field);
        QCOMPARE(after, cleared ? QStringList(ClearedFields().size(), QString()) : before);
        QCOMPARE(Text("Edit122"), QString("result.txt"));
    }

    // An OK given earlier must not clear the fields when the dialog is
    // later closed another way.
    void laterCloseWithoutOkKeepsData_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::newRow("Cancel") << Answer::CancelButton;
        QTest::newRow("Enter on the opening focus") << Answer::EnterOnOpeningFocus;
        QTest::newRow("Esc") << Answer::Escape;
        QTest::newRow("close box") << Answer::CloseBox;
    }

    void laterCloseWithoutOkKeepsData()
    {
        QFETCH(Answer, answer);
        ClearAnswering(Answer::OkButton);
        window_->Find<QLineEdit>("Edit1")->setText("0.5");

        ClearAnswering(answer);

        QCOMPARE(Text("Edit1"), QString("0.5"));
    }

    // The count field is empty after a clear and cannot be typed into again.
    void evaluationAfterClearAsksForCount()
    {
        ClearAnswering(Answer::OkButton);
        for (const char* button : {"BitBtn1", "BitBtn4"}) {
            const auto seen = Click(button);
            QCOMPARE(seen.size(), 1);
            QCOMPARE(seen[0].title, QString("Transfit"));
            QCOMPARE(seen[0].text, QString("Number of data set is not correctly specified!"));
            QCOMPARE(seen[0].icon, int(QMessageBox::NoIcon));
            QVERIFY(window_->Reactivate());
        }
        QVERIFY(QDir::current().entryList(QDir::Files).isEmpty());
    }

    void clearOnEmptyFieldsShowsNothing()
    {
        ClearAnswering(Answer::OkButton);
        const QStringList shown = ClearAnswering(Answer::OkButton);
        QCOMPARE(shown.size(), 2);  // only the confirmation
        for (const QString& field : ClearedFields()) QVERIFY(Text(field).isEmpty());
    }
};

QTEST_MAIN(TestTransfitDialogs)
#include "test_transfit_dialogs.moc"
