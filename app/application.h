#pragma once

#include <memory>

namespace voreravu {

class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class TForm7;
class TForm8;
class TForm9;
class TForm10;

// The ten windows of the program, each a single instance that lives until
// the program ends. Only the main window is shown at start.
class Forms
{
public:
    // Creates the windows in their fixed order, TForm1 first, and hands the
    // main window the others. With Creation::AfterFirstPaint only the main
    // window is made here; the other nine follow, in order, as soon as the
    // main window has painted for the first time, so the player sees it
    // without waiting for windows that are still hidden.
    enum class Creation { AllNow, AfterFirstPaint };
    explicit Forms(Creation creation = Creation::AllNow);
    ~Forms();
    Forms(const Forms &) = delete;
    Forms &operator=(const Forms &) = delete;

    TForm1 *form1() const { return m_form1.get(); }
    TForm2 *form2() const { return m_form2.get(); }
    TForm3 *form3() const { return m_form3.get(); }
    TForm4 *form4() const { return m_form4.get(); }
    TForm5 *form5() const { return m_form5.get(); }
    TForm6 *form6() const { return m_form6.get(); }
    TForm7 *form7() const { return m_form7.get(); }
    TForm8 *form8() const { return m_form8.get(); }
    TForm9 *form9() const { return m_form9.get(); }
    TForm10 *form10() const { return m_form10.get(); }

    // Creates windows 2 to 10 unless they exist already.
    void createHiddenWindows();

private:
    std::unique_ptr<TForm1> m_form1;
    std::unique_ptr<TForm2> m_form2;
    std::unique_ptr<TForm3> m_form3;
    std::unique_ptr<TForm4> m_form4;
    std::unique_ptr<TForm5> m_form5;
    std::unique_ptr<TForm6> m_form6;
    std::unique_ptr<TForm7> m_form7;
    std::unique_ptr<TForm8> m_form8;
    std::unique_ptr<TForm9> m_form9;
    std::unique_ptr<TForm10> m_form10;
};

// The start-up sequence of the program: the windows, the main window shown.
// Returns the windows, which live until the event loop has ended.
std::unique_ptr<Forms> StartForms();

// Sets up the application object: its title, the random generator, and the
// check that Windows-1251 text can be converted. Returns false (after
// telling the player) when the program cannot run.
bool PrepareApplication();

} // namespace voreravu
