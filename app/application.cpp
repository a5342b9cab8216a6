#include "app/application.h"

#include "app/core/cp1251.h"
#include "app/core/random.h"
#include "app/tform1.h"
#include "minigames/tform3.h"
#include "minigames/tform4.h"
#include "minigames/tform5.h"
#include "minigames/tform6.h"
#include "trial/tform7.h"
#include "trial/tform8.h"
#include "trial/tform9.h"
#include "windows/tform10.h"
#include "windows/tform2.h"

#include <QApplication>
#include <QMessageBox>

namespace voreravu {

Forms::Forms(Creation creation)
{
    m_form1 = std::make_unique<TForm1>();
    if (creation == Creation::AllNow) {
        createHiddenWindows();
        return;
    }
    QObject::connect(m_form1.get(), &TForm1::firstPainted, m_form1.get(),
                     [this] { createHiddenWindows(); }, Qt::QueuedConnection);
}

void Forms::createHiddenWindows()
{
    if (m_form2)
        return;
    m_form2 = std::make_unique<TForm2>();
    m_form3 = std::make_unique<TForm3>();
    m_form4 = std::make_unique<TForm4>();
    m_form5 = std::make_unique<TForm5>();
    m_form6 = std::make_unique<TForm6>();
    m_form7 = std::make_unique<TForm7>();
    m_form8 = std::make_unique<TForm8>();
    m_form9 = std::make_unique<TForm9>();
    m_form10 = std::make_unique<TForm10>();

    TForm1::Peers peers;
    peers.gallery = m_form2.get();
    peers.anagrams = m_form3.get();
    peers.decoder = m_form4.get();
    peers.vocabulary = m_form5.get();
    peers.questions = m_form6.get();
    peers.trial = m_form7.get();
    peers.results = m_form10.get();
    m_form1->setPeers(peers);
}

// The members go in reverse order: the other windows first, then the main
// window that was handed them.
Forms::~Forms() = default;

std::unique_ptr<Forms> StartForms()
{
    auto forms = std::make_unique<Forms>(Forms::Creation::AfterFirstPaint);
    forms->form1()->show();
    return forms;
}

bool PrepareApplication()
{
    QApplication::setApplicationName(QStringLiteral("voreravu"));
    QApplication::setApplicationDisplayName(QStringLiteral("Zozaza | Voreravu"));
    // Only the main window's closing ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    Random::shared().seedFromClock();
    if (!Cp1251Available()) {
        QMessageBox::critical(nullptr, QStringLiteral("Zozaza | Voreravu"),
                              QStringLiteral("Windows-1251 text conversion is missing from this Qt build."));
        return false;
    }
    return true;
}

} // namespace voreravu
