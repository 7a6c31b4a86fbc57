// @file Every translation in the editor's own words: where our texts name one of the editor's
// concepts (the tab, its OK, Cancel and Apply buttons, settings, about, pinning, "automatically",
// the maximum's label, syntax highlighting), they use the term that the editor's localization file
// for that language uses. The terms below were read from those files and are written here by hand.
#include "core/translations.h"
#include "support/ui_text_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace glyphora {
namespace {

// The editor's terms in one language. A null term is one the editor's file lacks, or one our
// text is not built on (a label of ours with no counterpart there).
struct EditorTerms {
    const char* fileName;
    const wchar_t* tab;      // in the prompt, the check box, the description, the auto-show line
    const wchar_t* ok;       // the OK button, exactly
    const wchar_t* cancel;   // the Cancel button, exactly
    const wchar_t* apply;    // the Apply button, exactly
    const wchar_t* settings; // in the Settings command and the settings dialog's title
    const wchar_t* about;    // in the About command and the About box's title
    const wchar_t* pin = nullptr;       // in the pinning feature line
    const wchar_t* automatic = nullptr; // in the auto-show check box and feature line
    const wchar_t* maximum = nullptr; // starts the maximum's label, after "Max. number of entries:"
    const wchar_t* highlighting = nullptr; // syntax highlighting, in the description
};

// Inflected languages get the stem their forms share ("kart" for karta, kartu, kartách).
const EditorTerms EDITOR_TERMS[] = {
    {"", L"tab", L"OK", L"Cancel", L"Apply", L"Settings", L"About", L"Pin"},
    {"german.xml", L"Tab", L"OK", L"Abbrechen", L"Übernehmen", L"Einstellungen", L"Info",
     L"anheften", L"automatisch"},
    {"french.xml", L"onglet", L"OK", L"Annuler", L"Appliquer", L"Paramètres", L"À propos", L"pingl",
     L"automatique"},
    // The editor has both OK and Aceptar for its OK buttons; Aceptar is Windows' own.
    {"spanish.xml", L"pestaña", L"Aceptar", L"Cancelar", L"Aplicar", L"Configuración", L"Acerca de",
     L"Fijar", L"automáticamente"},
    {"brazilian_portuguese.xml", L"aba", L"OK", L"Cancelar", L"Aplicar", L"Configurações", L"Sobre",
     L"fixa"},
    {"italian.xml", L"sched", L"Conferma", L"Annulla", L"Applica", L"Impostazioni", L"Informazioni",
     L"fissa", L"automaticamente"},
    {"dutch.xml", L"tabblad", L"Ok", L"Annuleren", L"Toepassen", L"Instellingen", L"Over", nullptr,
     L"automatisch"},
    {"polish.xml", L"kart", L"OK", L"Anuluj", L"Zastosuj", L"Ustawienia", L"O ", L"Przyp",
     L"utomatyczn"},
    {"czech.xml", L"kart", L"OK", L"Storno", L"Použít", L"Nastavení", L"O ", L"Připn", L"utomatick",
     L"Max. počet"},
    {"russian.xml", L"вкладк", L"ОК", L"Отмена", L"Применить", L"Настройки", L"О ", L"Закреп"},
    {"ukrainian.xml", L"вклад", L"OK", L"Скасувати", L"Застосувати", L"Налаштування", L"Про ",
     L"Закріп", nullptr, L"Макс. кількість"},
    {"turkish.xml", L"sekme", L"Tamam", L"İptal", L"Uygula", L"Ayarlar", L"Hakkında", L"sabitle",
     L"otomatik", L"Maksimum"},
    {"japanese.xml", L"タブ", L"OK", L"キャンセル", L"適用", L"設定", L"について", nullptr,
     L"自動"},
    {"korean.xml", L"탭", L"확인", L"취소", L"적용", L"설정", L"정보", L"고정", L"자동"},
    // The right-to-left files. Hebrew's and Urdu's are old and short: their only word for a tab is
    // the tab character's (טאב, ٹيب), which ours uses too; they have no Apply, Urdu's no OK.
    // Urdu's About is Arabic (حول): ours is built as the Hindi file builds its own.
    {"arabic.xml", L"التبويب", L"موافق", L"إلغاء", L"تطبيق", L"إعدادات", L"عن "},
    {"hebrew.xml", L"טאב", L"אישור", L"ביטול", nullptr, L"הגדרות", L"אודות"},
    {"farsi.xml", L"تب", L"تایید", L"لغو", nullptr, L"تنظیمات", L"درباره"},
    {"urdu.xml", L"ٹيب", nullptr, L"منسوخ کريں", nullptr, L"ترتيبات", L"کے بارے میں"},
    {"chineseSimplified.xml", L"标签页", L"确定", L"取消", L"应用", L"设置", L"关于", L"固定",
     L"自动"},
    {"taiwaneseMandarin.xml", L"頁籤", L"確定", L"取消", L"套用", L"設定", L"關於", L"固定",
     L"自動"},
    {"portuguese.xml", L"separador", L"Confirmar", L"Cancelar", L"Aplicar", L"Definições",
     L"Acerca d", L"afixa", nullptr, L"Número máximo de", L"destaque de sintaxe"},
    {"greek.xml", L"καρτέλ", L"OK", L"Ακύρωση", L"Εφαρμογή", L"Ρυθμίσεις", L"Σχετικά", nullptr,
     L"Αυτόματη", L"Μέγ. αριθμός", L"επισήμανση"},
    {"hungarian.xml", L"fül", L"OK", L"Mégse", L"Alkalmaz", L"Beállítás", L"névjegy", L"kitűz",
     L"utomatikus", nullptr, L"szintaktikai kiemelés"},
    {"romanian.xml", L"fil", L"OK", L"Revocare", L"Aplicare", L"Setări", L"Despre", L"Fixa",
     L"automat", L"Numărul maxim", L"evidenți"},
    {"swedish.xml", L"flik", L"OK", L"Avbryt", L"Verkställ", L"Inställningar", L"Om", L"Fäst",
     L"automatiskt", L"Maximalt antal", L"syntaxmarkering"},
    {"danish.xml", L"fane", L"OK", L"Annuller", L"Anvend", L"Indstillinger", L"Om", nullptr,
     L"automatisk", L"Maksimal", L"fremhævning"},
    {"finnish.xml", L"välileh", L"OK", L"Peruuta", L"Käytä", L"Asetukset", L"Tietoja", nullptr,
     L"automaatti", nullptr, L"syntaksin korost"},
    {"norwegian.xml", L"fane", L"OK", L"Avbryt", L"Bruk", L"Innstillinger", L"Om", L"Fest",
     L"automatisk", L"Maks antall", L"syntaksutheving"},
    {"slovak.xml", L"kart", L"OK", L"Zrušiť", L"Použiť", L"Nastavenia", L"O ", L"Pripn",
     L"utomatick", L"Maximálny počet", L"zvýraznenie syntaxe"},
    {"bulgarian.xml", L"раздел", L"Добре", L"Отказ", L"Прилагане", L"Настройки", L"Относно",
     L"Закачване", L"Автоматично", L"Макс.", L"открояване на синтаксис"},
    {"croatian.xml", L"kartic", L"U redu", L"Poništi", L"Primijeni", L"Postavke", L"O ", L"Prikvač",
     L"Automatski", L"Najveći broj", L"označavanja sintakse"},
    {"serbian.xml", L"tab", L"OK", L"Otkaži", L"Primeni", L"Podešavanja", L"O ", L"Pin-ov",
     L"Automatski", L"Najveći broj", L"isticanja sintakse"},
    {"slovenian.xml", L"zavih", L"V redu", L"Prekliči", L"Uporabi", L"Nastavitve", L"Vizitka",
     nullptr, L"Samodejn", L"Maks. število", L"označevanj"},
    {"lithuanian.xml", L"kortel", L"Gerai", L"Atšaukti", L"Taikyti", L"Nustatymai", L"Apie",
     nullptr, L"utomati", L"Didžiausias", L"paryškinim"},
    {"latvian.xml", L"ciln", L"Labi", L"Atcelt", L"Piemērot", L"Iestatījumi", L"Par", nullptr,
     L"Automātisk", nullptr, L"izcel"},
    {"estonian.xml", L"sak", L"Olgu", L"Loobu", L"Rakenda", L"Sätted", L"Teave", nullptr,
     L"automaat", L"Maksimaalne", L"esiletõstmi"},
    {"catalan.xml", L"pestany", L"D'acord", L"Cancel·la", L"Aplica", L"Configuració", L"Quant a",
     nullptr, L"automàticament", nullptr, L"ressaltat"},
    {"vietnamese.xml", L"thẻ", L"OK", L"Huỷ", L"Áp dụng", L"Thiết đặt", L"Về", L"Ghim", L"Tự động",
     nullptr, L"tô sáng cú pháp"},
    {"indonesian.xml", L"tab", L"Oke", L"Batal", L"Terapkan", L"Pengaturan", L"Ihwal", nullptr,
     L"otomatis", L"Jumlah", L"penyorotan sintaks"},
    // The editor's Thai file has no Apply button; นำไปใช้ is Windows' own.
    {"thai.xml", L"แท็บ", L"ตกลง", L"ยกเลิก", nullptr, L"ตั้งค่า", L"เกี่ยวกับ", nullptr, L"อัตโนมัติ",
     L"จำนวน", L"ไฮไลท์"},
    {"hindi.xml", L"टैब", L"ओके", L"रद्द करें", L"अप्लाई करें", L"सेटिंग", L"के बारे में", nullptr, L"स्वतः",
     nullptr, L"हाइलाइटिंग"},
};

// The Arabic yeh, which the editor's Urdu file writes, and Urdu's own, which ours writes.
constexpr wchar_t ARABIC_YEH = L'\u064A';
constexpr wchar_t FARSI_YEH = L'\u06CC';

// Letter case aside, for ASCII only: the editor's files capitalise freely ("Ok", "Next Tab"); and
// either yeh as Urdu's own.
std::wstring foldForComparison(std::wstring_view text) {
    std::wstring folded(text);
    for (wchar_t& c : folded) {
        if (c >= L'A' && c <= L'Z') {
            c = static_cast<wchar_t>(c - L'A' + L'a');
        } else if (c == ARABIC_YEH) {
            c = FARSI_YEH;
        }
    }
    return folded;
}

bool containsTerm(std::wstring_view text, const wchar_t* term) {
    return foldForComparison(text).find(foldForComparison(term)) != std::wstring::npos;
}

bool isTerm(std::wstring_view text, const wchar_t* term) {
    return foldForComparison(text) == foldForComparison(term);
}

const EditorTerms* termsFor(const char* fileName) {
    for (const EditorTerms& terms : EDITOR_TERMS) {
        if (std::string_view(terms.fileName) == fileName) {
            return &terms;
        }
    }
    return nullptr;
}

TEST(EditorTermsTest, EveryTranslationHasTheEditorsTermsWritten) {
    for (const UiTexts& texts : allTranslations()) {
        EXPECT_NE(termsFor(texts.fileName), nullptr) << texts.fileName;
    }
}

TEST(EditorTermsTest, OurTextsUseTheEditorsTerms) {
    for (const UiTexts& texts : allTranslations()) {
        const EditorTerms* terms = termsFor(texts.fileName);
        if (terms == nullptr) {
            continue; // reported above
        }
        SCOPED_TRACE(texts.fileName);
        struct Use {
            const wchar_t* term;
            const wchar_t* text;
            bool whole; // the text is the term, not only contains it
        };
        const Use uses[] = {
            {terms->tab, texts.selectionPrompt, false},
            {terms->tab, texts.showOnNewTabs, false},
            {terms->tab, texts.description, false},
            {terms->tab, texts.featureAutoShow, false},
            {terms->tab, texts.applySuggestionToNewTabs, false},
            {terms->tab, texts.noSuggestion, false},
            {terms->tab, texts.newTabsTakeLanguage, false},
            {terms->ok, texts.ok, true},
            {terms->cancel, texts.cancel, true},
            {terms->apply, texts.apply, true},
            {terms->settings, texts.settingsCommand, false},
            {terms->settings, texts.settingsTitle, false},
            {terms->about, texts.aboutCommand, false},
            {terms->about, texts.aboutTitle, false},
            {terms->pin, texts.featurePin, false},
            {terms->automatic, texts.showOnNewTabs, false},
            {terms->automatic, texts.featureAutoShow, false},
            {terms->highlighting, texts.description, false},
        };
        for (const Use& use : uses) {
            if (use.term == nullptr) {
                continue;
            }
            EXPECT_TRUE(use.whole ? isTerm(use.text, use.term) : containsTerm(use.text, use.term))
                << testing::PrintToString(std::wstring(use.text)) << " should "
                << (use.whole ? "be " : "use ") << testing::PrintToString(std::wstring(use.term));
        }
        if (terms->maximum != nullptr) {
            EXPECT_EQ(std::wstring_view(texts.maximumFavorites).rfind(terms->maximum, 0), 0u)
                << testing::PrintToString(std::wstring(texts.maximumFavorites))
                << " should start with " << testing::PrintToString(std::wstring(terms->maximum));
        }
    }
}

// Wordings a review against the editor's files corrected, where no single editor term says it.
TEST(EditorTermsTest, ReviewedWordingsHold) {
    struct Case {
        const char* fileName;
        const wchar_t* UiTexts::*field;
        const wchar_t* phrase;
    };
    const Case cases[] = {
        // It is the list that is full, not the favourites.
        {"brazilian_portuguese.xml", &UiTexts::featurePinEviction,
         L"a lista de favoritas está cheia"},
        // The check box names a state ("in favourites"), not the collection.
        {"russian.xml", &UiTexts::favorite, L"В избранном"},
        {"ukrainian.xml", &UiTexts::favorite, L"В обраному"},
        // The list's size, in the genitive.
        {"turkish.xml", &UiTexts::featureListSize, L"listesinin boyutu"},
        // The editor speaks to its Romanian and Estonian readers as tu and sina.
        {"romanian.xml", &UiTexts::selectionPrompt, L"Selectează"},
        {"romanian.xml", &UiTexts::description, L"îți permite"},
        {"estonian.xml", &UiTexts::feedback, L"sinu tagasisidet"},
        // The Finnish editor's word for a tab's language is koodikieli, also in our prompt.
        {"finnish.xml", &UiTexts::selectionPrompt, L"koodikieli"},
        // The Thai check box says "favourite language", not "favourites".
        {"thai.xml", &UiTexts::favorite, L"ภาษาโปรด"},
        {"serbian.xml", &UiTexts::favorite, L"Među omiljenima"},
        // Slavic languages decline a name after a noun: the plug-in's word carries the case.
        {"slovak.xml", &UiTexts::settingsTitle, L"doplnku Glyphora"},
        {"croatian.xml", &UiTexts::settingsTitle, L"dodatka Glyphora"},
        {"serbian.xml", &UiTexts::settingsTitle, L"dodatka Glyphora"},
        {"slovenian.xml", &UiTexts::settingsTitle, L"vtičnika Glyphora"},
        // The Romanian editor's commands are imperatives ("Selectează tot").
        {"romanian.xml", &UiTexts::selectLanguage, L"Selectează"},
        // The Vietnamese editor's word for a menu is "bảng chọn".
        {"vietnamese.xml", &UiTexts::featureDropDown, L"bảng chọn"},
        // "Glyphora" is masculine here: the agreement is کا.
        {"urdu.xml", &UiTexts::credit, L"Glyphora کے ڈویلپرز کا تیار کردہ۔"},
        // The box and the editor speak to one reader: ك, not كم.
        {"arabic.xml", &UiTexts::feedback, L"يرحب المؤلف بملاحظاتك واقتراحاتك."},
    };
    for (const Case& c : cases) {
        const UiTexts& texts = translationFor(c.fileName);
        ASSERT_STREQ(texts.fileName, c.fileName);
        EXPECT_TRUE(containsTerm(texts.*c.field, c.phrase))
            << c.fileName << ": " << testing::PrintToString(std::wstring(texts.*c.field));
    }
}

// Urdu writes its own yeh: the Arabic one, which the editor's file has, would be a misspelling.
TEST(EditorTermsTest, UrduWritesItsOwnYeh) {
    const UiTexts& urdu = translationFor("urdu.xml");
    ASSERT_STREQ(urdu.fileName, "urdu.xml");
    for (const UiTextField& field : UI_TEXT_FIELDS) {
        EXPECT_EQ(std::wstring_view(urdu.*field.text).find(ARABIC_YEH), std::wstring_view::npos)
            << field.name << ": " << testing::PrintToString(std::wstring(urdu.*field.text));
    }
}

} // namespace
} // namespace glyphora
