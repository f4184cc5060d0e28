#include "module/host/movimento.h"

#include "module/data/U_ORBEK.h"
#include "module/conciliacao/U_Conciliacao_Bancaria.h"
#include "module/movement/U_Movimento_Bancario_Novo.h"
#include "module/host/lifecycle.h"
#include "module/host/mainform.h"
#include "platform/ui/services.h"

#include <QCoreApplication>
#include <memory>

namespace orbek {

namespace movimento {

namespace {

// More than three hours apart; exactly three passes.
bool relogiosDivergem(platform::DateTime servidor, platform::DateTime local)
{
    constexpr double kTresHoras = 0.125; // of a day
    return servidor.days() - kTresHoras > local.days() || servidor.days() + kTresHoras < local.days();
}

} // namespace

// Shown modally only while the clocks agree; the message otherwise.
bool relogioConfere()
{
    const platform::DateTime servidor = U_ORBEK::DataHoraServidor();
    const platform::DateTime local = platform::DateTime::now();
    if (!relogiosDivergem(servidor, local))
        return true;
    platform::ui::showMessage(QCoreApplication::translate("ex_movimento_bancario",
                                                          "Data/hora do servidor é muito diferente do computador local."),
                              platform::ui::MessageType::Warning, platform::ui::MessageButtons::Ok);
    return false;
}

void exConciliacaoBancaria(bool modal)
{
    lifecycle::module().requireStarted();
    auto *screen = mainform::createForm<TF_Conciliacao_Bancaria>();
    if (!modal) {
        mainform::showModeless(screen);
        return;
    }
    const std::unique_ptr<TF_Conciliacao_Bancaria> destroyed(screen);
    if (relogioConfere())
        screen->showModal();
}

void exMovimentoBancario(bool modal)
{
    lifecycle::module().requireStarted();
    auto *screen = mainform::createForm<TF_Movimento_Bancario_Novo>();
    F_Movimento_Bancario_Novo = screen;
    // The reconciliation of the account and day shown, from the popup menu.
    ofereceConciliacao(*screen);
    if (!modal) {
        // It lives until the module is unloaded.
        mainform::showModeless(screen);
        return;
    }
    const std::unique_ptr<TF_Movimento_Bancario_Novo> destroyed(screen);
    // Movements are dated by the server: a local clock far from it would
    // show the user another day than the one booked.
    const platform::DateTime servidor = U_ORBEK::DataHoraServidor();
    const platform::DateTime local = platform::DateTime::now();
    if (relogiosDivergem(servidor, local)) {
        platform::ui::showMessage(QCoreApplication::translate("ex_movimento_bancario",
                                                              "Data/hora do servidor é muito diferente do computador local."),
                                  platform::ui::MessageType::Warning, platform::ui::MessageButtons::Ok);
        return;
    }
    screen->showModal();
}

} // namespace movimento

} // namespace orbek
