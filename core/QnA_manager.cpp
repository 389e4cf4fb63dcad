/*
 * Frees unreferenced assets, then destroys the component's own object, on a button's named call.
 */
#include "core/QnA_manager.h"

#include "platform/engine/Engine.h"

QnA_manager::QnA_manager() {
    expose("onClick_killme", &QnA_manager::onClick_killme);
}

void QnA_manager::onClick_killme() {
    engine().release_unreferenced_assets();
    engine().destroy_immediate(object());
}
