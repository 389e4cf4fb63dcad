/*
 * Handles the buttons of a menu popup. Two operations switch the root on and off; the other three
 * fetch an address and pass it to one private helper, which hands it to the URL service with a
 * description of the target.
 */
#include "core/MenuPopup_manager.h"

#include "core/Pelto_Statics.h"
#include "platform/base/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/services/UrlOpener.h"

MenuPopup_manager::MenuPopup_manager() {
    expose("onclick_show", &MenuPopup_manager::onclick_show);
    expose("onclick_unshow", &MenuPopup_manager::onclick_unshow);
    expose("onClick_open_shuoming", &MenuPopup_manager::onClick_open_shuoming);
    expose("onClick_open_faq", &MenuPopup_manager::onClick_open_faq);
    // Buttons find the operation by this exact text, so it has to stay the same as the name they
    // hold.
    expose("onClcik_mailTo", &MenuPopup_manager::onClcik_mailTo);
}

std::string MenuPopup_manager::contact_address() {
    return base::settings().get_string(kContactSetting);
}

void MenuPopup_manager::onclick_show() {
    if (root) root->set_active(true);
}

void MenuPopup_manager::onclick_unshow() {
    if (root) root->set_active(false);
}

void MenuPopup_manager::onClick_open_shuoming() {
    open(Pelto_Statics::url_app_operation_shuoming(), "the how-to page");
}

void MenuPopup_manager::onClick_open_faq() {
    open(Pelto_Statics::url_app_faq(), "the FAQ page");
}

void MenuPopup_manager::onClcik_mailTo() {
    const std::string address = contact_address();
    // An empty address is passed on bare, because a mail link built around it would no longer be
    // empty and open() could not be told that the address is missing.
    open(address.empty() ? address : services::mailto_link(address, kMailSubject),
         "the mail to the makers");
}

void MenuPopup_manager::open(const std::string& address, std::string_view what) {
    // Comes before the address is used, so assets are released even when there turns out to be
    // nothing to open.
    engine().release_unreferenced_assets();
    engine().local<services::UrlOpener>().open(address, what);
}
