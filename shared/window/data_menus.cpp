/*
 * Fills submenus of Edit from property data that arrives later, and writes texts into the form as
 * a user's typing would. A menu starts with a disabled placeholder; the loader's Ready signal
 * replaces it with either the usable rows or the loader's error. The menu's items point into the
 * loader's own rows instead of copying them.
 */
#include "data_menus.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include "document_session.h"
#include "handler_guard.h"
#include "program_window.h"
#include "property_data_loader.h"

namespace suite {

QMenu* AddDataMenu(ProgramWindow& window, PropertyDataLoader& loader, const QString& title,
                   std::function<const std::vector<data::Row>&(const data::PropertyData&)> rows,
                   std::function<bool(const data::Row&)> usable, std::function<void(const data::Row&)> choose)
{
    auto* menu = new QMenu(title, &window);
    EditMenu(window.MenuBar())->addMenu(menu);
    menu->addAction("(reading the property data…)")->setEnabled(false);
    // Ready is the only thing that fills the menu, so connect before the loader emits it. With the
    // menu as context, the connection ends when the menu is destroyed.
    QObject::connect(&loader, &PropertyDataLoader::Ready, menu, [&window, &loader, menu, rows, usable, choose] {
        menu->clear();
        const data::PropertyData* data = loader.Data();
        if (data == nullptr) {
            menu->addAction(loader.Error())->setEnabled(false);
            return;
        }
        for (const data::Row& row : rows(*data)) {
            if (!usable(row)) continue;
            // A single "&" would mark a shortcut letter: "A&B" is passed as "A&&B" and shows as
            // "A&B".
            QAction* item = menu->addAction(QString::fromStdString(row.name).replace("&", "&&"));
            // The loader keeps its data, once read, as long as the window.
            QObject::connect(item, &QAction::triggered, menu,
                             [&window, &row, choose] { RunGuarded(&window, [&] { choose(row); }); });
        }
    });
    return menu;
}

void FillFields(ProgramWindow& window, const document::Texts& texts)
{
    if (!window.Commands().unlock->isChecked()) window.Commands().unlock->setChecked(true);
    for (const KeyFields& key : window.Session().Form().keys) {
        const auto found = texts.find(key.key);
        if (found == texts.end()) continue;
        // Stops at the shorter list: with three fields and two texts the third field keeps what it
        // had, whereas PutFieldTexts would empty it.
        for (qsizetype i = 0; i < key.fields.size() && std::size_t(i) < found->second.size(); ++i)
            key.fields[i]->setText(QString::fromStdString(found->second[std::size_t(i)]));
    }
}

}  // namespace suite
