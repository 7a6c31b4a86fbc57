// @file The translation table, in the editor's own terms for each language, and the one in use.
#include "ui/translations.h"

#include <algorithm>
#include <array>

namespace glyphora {
namespace {

// The words follow the editor's own translation of its Language menu, its Preferences (tab bar,
// Apply) and its buttons, so that our texts read as part of it.
constexpr std::array TRANSLATIONS{
    UiTexts{
        .fileName = "",
        .selectLanguage = L"Select Language",
        .settingsCommand = L"Settings",
        .aboutCommand = L"About",
        .selectionPrompt = L"Select programming language for current tab:",
        .favorite = L"Favorite",
        .ok = L"OK",
        .cancel = L"Cancel",
        .settingsTitle = L"Glyphora Settings",
        .maximumFavorites = L"Maximum favorite items:",
        .showOnNewTabs = L"Show automatically on new tabs",
        .apply = L"Apply",
        .aboutTitle = L"About Glyphora",
        .aboutInstruction = L"Glyphora Plugin",
        .versionLabel = L"Version: ",
        .credit = L"Made by the Glyphora developers.",
        .websiteLabel = L"Website: ",
        .contactLabel = L"Contact: ",
        .description = L"Description: This plug-in allows you to quickly select the programming "
                       L"language for the current tab, and by consequence the corresponding "
                       L"syntax highlighting.",
        .featuresHeading = L"Features:",
        .featureDropDown = L"Select programming language from dropdown menu.",
        .featureAutoShow = L"Auto-show selection dialog on new tabs (can be turned off).",
        .featurePin = L"Pin favorite languages on top of the list for quick access.",
        .featurePinEviction = L"(when favorites are full, the oldest one (first in) is put out).",
        .featureListSize = L"Configurable favorite list size.",
        .feedback = L"The author gladly welcomes your feedback and suggestions.",
    },
    UiTexts{
        .fileName = "german.xml",
        .selectLanguage = L"Sprache wählen",
        .settingsCommand = L"Einstellungen",
        .aboutCommand = L"Info",
        .selectionPrompt = L"Programmiersprache für den aktuellen Dateireiter wählen:",
        .favorite = L"Favorit",
        .ok = L"OK",
        .cancel = L"Abbrechen",
        .settingsTitle = L"Glyphora-Einstellungen",
        .maximumFavorites = L"Höchstzahl an Favoriten:",
        .showOnNewTabs = L"Bei neuen Dateireitern automatisch anzeigen",
        .apply = L"Übernehmen",
        .aboutTitle = L"Info über Glyphora",
        .aboutInstruction = L"Glyphora-Plugin",
        .versionLabel = L"Version: ",
        .credit = L"Entwickelt von den Glyphora-Entwicklern.",
        .websiteLabel = L"Webseite: ",
        .contactLabel = L"Kontakt: ",
        .description = L"Beschreibung: Mit diesem Plugin wählen Sie schnell die Programmiersprache "
                       L"des aktuellen Dateireiters und damit die passende Syntaxhervorhebung.",
        .featuresHeading = L"Funktionen:",
        .featureDropDown = L"Programmiersprache aus einer Auswahlliste wählen.",
        .featureAutoShow =
            L"Auswahldialog bei neuen Dateireitern automatisch anzeigen (abschaltbar).",
        .featurePin = L"Lieblingssprachen für schnellen Zugriff oben in der Liste anheften.",
        .featurePinEviction = L"(ist die Favoritenliste voll, fällt der älteste Eintrag heraus).",
        .featureListSize = L"Größe der Favoritenliste einstellbar.",
        .feedback = L"Der Autor freut sich über Ihre Rückmeldungen und Vorschläge.",
    },
    UiTexts{
        .fileName = "french.xml",
        .selectLanguage = L"Choisir le langage",
        .settingsCommand = L"Paramètres",
        .aboutCommand = L"À propos",
        .selectionPrompt = L"Choisissez le langage de programmation de l’onglet actif\u00A0:",
        .favorite = L"Favori",
        .ok = L"OK",
        .cancel = L"Annuler",
        .settingsTitle = L"Paramètres de Glyphora",
        .maximumFavorites = L"Nombre maximal de favoris\u00A0:",
        .showOnNewTabs = L"Afficher automatiquement sur les nouveaux onglets",
        .apply = L"Appliquer",
        .aboutTitle = L"À propos de Glyphora",
        .aboutInstruction = L"Module d’extension Glyphora",
        .versionLabel = L"Version\u00A0: ",
        .credit = L"Réalisé par les développeurs de Glyphora.",
        .websiteLabel = L"Site web\u00A0: ",
        .contactLabel = L"Contact\u00A0: ",
        .description = L"Description\u00A0: ce module d’extension permet de choisir rapidement le "
                       L"langage de programmation de l’onglet actif, et donc la coloration "
                       L"syntaxique correspondante.",
        .featuresHeading = L"Fonctionnalités\u00A0:",
        .featureDropDown = L"Choix du langage de programmation dans une liste déroulante.",
        .featureAutoShow = L"Affichage automatique de la fenêtre de choix sur les nouveaux "
                           L"onglets (désactivable).",
        .featurePin = L"Épinglage des langages favoris en haut de la liste, pour un accès rapide.",
        .featurePinEviction =
            L"(quand les favoris sont au complet, le plus ancien (premier entré) est retiré).",
        .featureListSize = L"Taille de la liste des favoris réglable.",
        .feedback = L"L’auteur accueille volontiers vos remarques et suggestions.",
    },
    UiTexts{
        .fileName = "spanish.xml",
        .selectLanguage = L"Seleccionar lenguaje",
        .settingsCommand = L"Configuración",
        .aboutCommand = L"Acerca de",
        .selectionPrompt = L"Seleccione el lenguaje de programación de la pestaña actual:",
        .favorite = L"Favorito",
        .ok = L"Aceptar",
        .cancel = L"Cancelar",
        .settingsTitle = L"Configuración de Glyphora",
        .maximumFavorites = L"Número máximo de favoritos:",
        .showOnNewTabs = L"Mostrar automáticamente en pestañas nuevas",
        .apply = L"Aplicar",
        .aboutTitle = L"Acerca de Glyphora",
        .aboutInstruction = L"Complemento Glyphora",
        .versionLabel = L"Versión: ",
        .credit = L"Creado por los desarrolladores de Glyphora.",
        .websiteLabel = L"Sitio web: ",
        .contactLabel = L"Contacto: ",
        .description = L"Descripción: este complemento permite seleccionar rápidamente el lenguaje "
                       L"de programación de la pestaña actual y, con ello, el resaltado de "
                       L"sintaxis correspondiente.",
        .featuresHeading = L"Características:",
        .featureDropDown = L"Seleccionar el lenguaje de programación en una lista desplegable.",
        .featureAutoShow = L"Mostrar automáticamente el diálogo de selección en pestañas nuevas "
                           L"(se puede desactivar).",
        .featurePin =
            L"Fijar los lenguajes favoritos al principio de la lista para acceder rápidamente.",
        .featurePinEviction =
            L"(cuando la lista de favoritos está llena, se quita el más antiguo (el primero en "
            L"entrar)).",
        .featureListSize = L"Tamaño de la lista de favoritos configurable.",
        .feedback = L"El autor agradece sus comentarios y sugerencias.",
    },
    UiTexts{
        .fileName = "brazilian_portuguese.xml",
        .selectLanguage = L"Selecionar linguagem",
        .settingsCommand = L"Configurações",
        .aboutCommand = L"Sobre",
        .selectionPrompt = L"Selecione a linguagem de programação da aba atual:",
        .favorite = L"Favorita",
        .ok = L"OK",
        .cancel = L"Cancelar",
        .settingsTitle = L"Configurações do Glyphora",
        .maximumFavorites = L"Máximo de favoritas:",
        .showOnNewTabs = L"Mostrar automaticamente em novas abas",
        .apply = L"Aplicar",
        .aboutTitle = L"Sobre o Glyphora",
        .aboutInstruction = L"Plugin Glyphora",
        .versionLabel = L"Versão: ",
        .credit = L"Feito pelos desenvolvedores do Glyphora.",
        .websiteLabel = L"Site: ",
        .contactLabel = L"Contato: ",
        .description = L"Descrição: este plugin permite selecionar rapidamente a linguagem de "
                       L"programação da aba atual e, consequentemente, o realce de sintaxe "
                       L"correspondente.",
        .featuresHeading = L"Recursos:",
        .featureDropDown = L"Seleção da linguagem de programação em uma lista suspensa.",
        .featureAutoShow =
            L"Exibição automática da janela de seleção em novas abas (pode ser desativada).",
        .featurePin = L"Linguagens favoritas fixadas no topo da lista para acesso rápido.",
        .featurePinEviction =
            L"(quando as favoritas estão cheias, a mais antiga (a primeira a entrar) é removida).",
        .featureListSize = L"Tamanho da lista de favoritas configurável.",
        .feedback = L"O autor agradece seus comentários e sugestões.",
    },
    UiTexts{
        .fileName = "italian.xml",
        .selectLanguage = L"Seleziona linguaggio",
        .settingsCommand = L"Impostazioni",
        .aboutCommand = L"Informazioni",
        .selectionPrompt = L"Seleziona il linguaggio di programmazione della scheda corrente:",
        .favorite = L"Preferito",
        .ok = L"OK",
        .cancel = L"Annulla",
        .settingsTitle = L"Impostazioni di Glyphora",
        .maximumFavorites = L"Numero massimo di preferiti:",
        .showOnNewTabs = L"Mostra automaticamente nelle nuove schede",
        .apply = L"Applica",
        .aboutTitle = L"Informazioni su Glyphora",
        .aboutInstruction = L"Plugin Glyphora",
        .versionLabel = L"Versione: ",
        .credit = L"Realizzato dagli sviluppatori di Glyphora.",
        .websiteLabel = L"Sito web: ",
        .contactLabel = L"Contatto: ",
        .description = L"Descrizione: questo plugin permette di selezionare rapidamente il "
                       L"linguaggio di programmazione della scheda corrente e, di conseguenza, "
                       L"l’evidenziazione della sintassi corrispondente.",
        .featuresHeading = L"Funzionalità:",
        .featureDropDown = L"Selezione del linguaggio di programmazione da un menu a discesa.",
        .featureAutoShow = L"Finestra di selezione mostrata automaticamente nelle nuove schede "
                           L"(disattivabile).",
        .featurePin = L"Linguaggi preferiti fissati in cima all’elenco per un accesso rapido.",
        .featurePinEviction =
            L"(quando i preferiti sono al completo, il più vecchio (il primo inserito) viene "
            L"tolto).",
        .featureListSize = L"Dimensione dell’elenco dei preferiti configurabile.",
        .feedback = L"L’autore accoglie volentieri commenti e suggerimenti.",
    },
    UiTexts{
        .fileName = "dutch.xml",
        .selectLanguage = L"Syntaxis kiezen",
        .settingsCommand = L"Instellingen",
        .aboutCommand = L"Over",
        .selectionPrompt = L"Kies de programmeertaal voor het huidige tabblad:",
        .favorite = L"Favoriet",
        .ok = L"OK",
        .cancel = L"Annuleren",
        .settingsTitle = L"Glyphora-instellingen",
        .maximumFavorites = L"Maximumaantal favorieten:",
        .showOnNewTabs = L"Automatisch tonen bij nieuwe tabbladen",
        .apply = L"Toepassen",
        .aboutTitle = L"Over Glyphora",
        .aboutInstruction = L"Glyphora-plugin",
        .versionLabel = L"Versie: ",
        .credit = L"Gemaakt door de ontwikkelaars van Glyphora.",
        .websiteLabel = L"Website: ",
        .contactLabel = L"Contact: ",
        .description = L"Beschrijving: met deze plugin kiest u snel de programmeertaal van het "
                       L"huidige tabblad, en daarmee de bijbehorende syntaxismarkering.",
        .featuresHeading = L"Functies:",
        .featureDropDown = L"Programmeertaal kiezen uit een keuzelijst.",
        .featureAutoShow =
            L"Keuzevenster automatisch tonen bij nieuwe tabbladen (uit te schakelen).",
        .featurePin = L"Favoriete talen bovenaan de lijst vastzetten voor snelle toegang.",
        .featurePinEviction =
            L"(is de lijst met favorieten vol, dan valt de oudste (de eerst toegevoegde) eruit).",
        .featureListSize = L"Instelbare grootte van de favorietenlijst.",
        .feedback = L"De auteur stelt uw reacties en suggesties zeer op prijs.",
    },
    UiTexts{
        .fileName = "polish.xml",
        .selectLanguage = L"Wybierz składnię",
        .settingsCommand = L"Ustawienia",
        .aboutCommand = L"O wtyczce",
        .selectionPrompt = L"Wybierz język programowania dla bieżącej karty:",
        .favorite = L"Ulubiony",
        .ok = L"OK",
        .cancel = L"Anuluj",
        .settingsTitle = L"Ustawienia Glyphora",
        .maximumFavorites = L"Maksymalna liczba ulubionych:",
        .showOnNewTabs = L"Pokazuj automatycznie na nowych kartach",
        .apply = L"Zastosuj",
        .aboutTitle = L"O wtyczce Glyphora",
        .aboutInstruction = L"Wtyczka Glyphora",
        .versionLabel = L"Wersja: ",
        .credit = L"Autorzy: twórcy Glyphora.",
        .websiteLabel = L"Strona WWW: ",
        .contactLabel = L"Kontakt: ",
        .description = L"Opis: ta wtyczka pozwala szybko wybrać język programowania bieżącej "
                       L"karty, a tym samym odpowiednie podświetlanie składni.",
        .featuresHeading = L"Funkcje:",
        .featureDropDown = L"Wybór języka programowania z listy rozwijanej.",
        .featureAutoShow =
            L"Automatyczne pokazywanie okna wyboru na nowych kartach (można wyłączyć).",
        .featurePin = L"Przypinanie ulubionych języków na górze listy dla szybkiego dostępu.",
        .featurePinEviction =
            L"(gdy lista ulubionych jest pełna, usuwany jest najstarszy (pierwszy dodany)).",
        .featureListSize = L"Konfigurowalny rozmiar listy ulubionych.",
        .feedback = L"Autor chętnie przyjmie Twoje uwagi i sugestie.",
    },
    UiTexts{
        .fileName = "czech.xml",
        .selectLanguage = L"Vybrat syntaxi",
        .settingsCommand = L"Nastavení",
        .aboutCommand = L"O pluginu",
        .selectionPrompt = L"Vyberte programovací jazyk pro aktuální kartu:",
        .favorite = L"Oblíbený",
        .ok = L"OK",
        .cancel = L"Storno",
        .settingsTitle = L"Nastavení Glyphora",
        .maximumFavorites = L"Nejvíce oblíbených položek:",
        .showOnNewTabs = L"Zobrazit automaticky na nových kartách",
        .apply = L"Použít",
        .aboutTitle = L"O pluginu Glyphora",
        .aboutInstruction = L"Plugin Glyphora",
        .versionLabel = L"Verze: ",
        .credit = L"Vytvořili vývojáři Glyphora.",
        .websiteLabel = L"Web: ",
        .contactLabel = L"Kontakt: ",
        .description = L"Popis: Tento plugin umožňuje rychle vybrat programovací jazyk aktuální "
                       L"karty, a tím i odpovídající zvýrazňování syntaxe.",
        .featuresHeading = L"Funkce:",
        .featureDropDown = L"Výběr programovacího jazyka z rozbalovacího seznamu.",
        .featureAutoShow = L"Automatické zobrazení výběru na nových kartách (lze vypnout).",
        .featurePin = L"Připnutí oblíbených jazyků na začátek seznamu pro rychlý přístup.",
        .featurePinEviction =
            L"(když je seznam oblíbených plný, nejstarší (první přidaný) se odebere).",
        .featureListSize = L"Nastavitelná velikost seznamu oblíbených.",
        .feedback = L"Autor rád uvítá vaše připomínky a návrhy.",
    },
    UiTexts{
        .fileName = "russian.xml",
        .selectLanguage = L"Выбрать синтаксис",
        .settingsCommand = L"Настройки",
        .aboutCommand = L"О плагине",
        .selectionPrompt = L"Выберите язык программирования для текущей вкладки:",
        .favorite = L"Избранное",
        .ok = L"ОК",
        .cancel = L"Отмена",
        .settingsTitle = L"Настройки Glyphora",
        .maximumFavorites = L"Максимум избранных:",
        .showOnNewTabs = L"Показывать автоматически на новых вкладках",
        .apply = L"Применить",
        .aboutTitle = L"О плагине Glyphora",
        .aboutInstruction = L"Плагин Glyphora",
        .versionLabel = L"Версия: ",
        .credit = L"Разработчики Glyphora.",
        .websiteLabel = L"Сайт: ",
        .contactLabel = L"Контакт: ",
        .description = L"Описание: этот плагин позволяет быстро выбрать язык программирования "
                       L"текущей вкладки, а вместе с ним и соответствующую подсветку синтаксиса.",
        .featuresHeading = L"Возможности:",
        .featureDropDown = L"Выбор языка программирования из выпадающего списка.",
        .featureAutoShow = L"Автоматический показ окна выбора на новых вкладках (можно отключить).",
        .featurePin = L"Закрепление избранных языков в начале списка для быстрого доступа.",
        .featurePinEviction =
            L"(когда избранное заполнено, самый старый (первый добавленный) убирается).",
        .featureListSize = L"Настраиваемый размер списка избранного.",
        .feedback = L"Автор будет рад вашим отзывам и предложениям.",
    },
    UiTexts{
        .fileName = "ukrainian.xml",
        .selectLanguage = L"Вибрати мову",
        .settingsCommand = L"Налаштування",
        .aboutCommand = L"Про плагін",
        .selectionPrompt = L"Виберіть мову програмування для поточної вкладки:",
        .favorite = L"Обране",
        .ok = L"OK",
        .cancel = L"Скасувати",
        .settingsTitle = L"Налаштування Glyphora",
        .maximumFavorites = L"Найбільше обраних:",
        .showOnNewTabs = L"Показувати автоматично на нових вкладках",
        .apply = L"Застосувати",
        .aboutTitle = L"Про плагін Glyphora",
        .aboutInstruction = L"Плагін Glyphora",
        .versionLabel = L"Версія: ",
        .credit = L"Розробники Glyphora.",
        .websiteLabel = L"Сайт: ",
        .contactLabel = L"Контакт: ",
        .description = L"Опис: цей плагін дає змогу швидко вибрати мову програмування поточної "
                       L"вкладки, а отже, і відповідне підсвічування синтаксису.",
        .featuresHeading = L"Можливості:",
        .featureDropDown = L"Вибір мови програмування зі спадного списку.",
        .featureAutoShow = L"Автоматичний показ вікна вибору на нових вкладках (можна вимкнути).",
        .featurePin = L"Закріплення обраних мов на початку списку для швидкого доступу.",
        .featurePinEviction =
            L"(коли обране заповнено, найстаріша (перша додана) мова прибирається).",
        .featureListSize = L"Налаштовуваний розмір списку обраного.",
        .feedback = L"Автор радо прийме ваші відгуки та пропозиції.",
    },
    UiTexts{
        .fileName = "turkish.xml",
        .selectLanguage = L"Dil seç",
        .settingsCommand = L"Ayarlar",
        .aboutCommand = L"Hakkında",
        .selectionPrompt = L"Geçerli sekme için programlama dilini seçin:",
        .favorite = L"Sık kullanılan",
        .ok = L"Tamam",
        .cancel = L"İptal",
        .settingsTitle = L"Glyphora Ayarları",
        .maximumFavorites = L"En fazla sık kullanılan:",
        .showOnNewTabs = L"Yeni sekmelerde kendiliğinden göster",
        .apply = L"Uygula",
        .aboutTitle = L"Glyphora Hakkında",
        .aboutInstruction = L"Glyphora Eklentisi",
        .versionLabel = L"Sürüm: ",
        .credit = L"Glyphora geliştiricileri tarafından yapılmıştır.",
        .websiteLabel = L"Web sitesi: ",
        .contactLabel = L"İletişim: ",
        .description = L"Açıklama: Bu eklenti, geçerli sekmenin programlama dilini ve dolayısıyla "
                       L"ilgili sözdizimi vurgulamasını hızla seçmenizi sağlar.",
        .featuresHeading = L"Özellikler:",
        .featureDropDown = L"Açılır listeden programlama dili seçimi.",
        .featureAutoShow =
            L"Yeni sekmelerde seçim penceresinin kendiliğinden açılması (kapatılabilir).",
        .featurePin = L"Hızlı erişim için sık kullanılan dilleri listenin başına sabitleme.",
        .featurePinEviction = L"(liste dolunca en eski (ilk eklenen) dil çıkarılır).",
        .featureListSize = L"Ayarlanabilir sık kullanılanlar listesi boyutu.",
        .feedback = L"Yazar görüş ve önerilerinizi memnuniyetle karşılar.",
    },
    UiTexts{
        .fileName = "japanese.xml",
        .selectLanguage = L"言語を選択",
        .settingsCommand = L"設定",
        .aboutCommand = L"バージョン情報",
        .selectionPrompt = L"現在のタブのプログラミング言語を選択:",
        .favorite = L"お気に入り",
        .ok = L"OK",
        .cancel = L"キャンセル",
        .settingsTitle = L"Glyphora の設定",
        .maximumFavorites = L"お気に入りの最大数:",
        .showOnNewTabs = L"新しいタブで自動的に表示する",
        .apply = L"適用",
        .aboutTitle = L"Glyphora について",
        .aboutInstruction = L"Glyphora プラグイン",
        .versionLabel = L"バージョン: ",
        .credit = L"Glyphora の開発者が作成しました。",
        .websiteLabel = L"Web サイト: ",
        .contactLabel = L"連絡先: ",
        .description = L"説明: このプラグインを使うと、現在のタブのプログラミング言語と、"
                       L"それに対応する構文の強調表示をすばやく選択できます。",
        .featuresHeading = L"機能:",
        .featureDropDown = L"ドロップダウン メニューからプログラミング言語を選択。",
        .featureAutoShow = L"新しいタブで選択ダイアログを自動表示 (オフにできます)。",
        .featurePin = L"お気に入りの言語をリストの先頭に固定して、すばやくアクセス。",
        .featurePinEviction =
            L"(お気に入りがいっぱいになると、最も古いもの (最初に追加したもの) が外れます)。",
        .featureListSize = L"お気に入りリストのサイズを設定可能。",
        .feedback = L"ご意見・ご提案をお待ちしています。",
    },
    UiTexts{
        .fileName = "korean.xml",
        .selectLanguage = L"언어 선택",
        .settingsCommand = L"설정",
        .aboutCommand = L"정보",
        .selectionPrompt = L"현재 탭의 프로그래밍 언어를 선택하십시오:",
        .favorite = L"즐겨찾기",
        .ok = L"확인",
        .cancel = L"취소",
        .settingsTitle = L"Glyphora 설정",
        .maximumFavorites = L"최대 즐겨찾기 수:",
        .showOnNewTabs = L"새 탭에서 자동으로 표시",
        .apply = L"적용",
        .aboutTitle = L"Glyphora 정보",
        .aboutInstruction = L"Glyphora 플러그인",
        .versionLabel = L"버전: ",
        .credit = L"Glyphora 개발자가 만들었습니다.",
        .websiteLabel = L"웹사이트: ",
        .contactLabel = L"연락처: ",
        .description = L"설명: 이 플러그인으로 현재 탭의 프로그래밍 언어와 그에 맞는 구문 강조를 "
                       L"빠르게 선택할 수 있습니다.",
        .featuresHeading = L"기능:",
        .featureDropDown = L"드롭다운 메뉴에서 프로그래밍 언어 선택.",
        .featureAutoShow = L"새 탭에서 선택 대화 상자 자동 표시 (끌 수 있음).",
        .featurePin = L"즐겨 쓰는 언어를 목록 맨 위에 고정하여 빠르게 접근.",
        .featurePinEviction =
            L"(즐겨찾기가 가득 차면 가장 오래된 항목(먼저 추가된 항목)이 빠집니다).",
        .featureListSize = L"즐겨찾기 목록 크기 설정 가능.",
        .feedback = L"의견과 제안을 언제든 환영합니다.",
    },
    UiTexts{
        .fileName = "chineseSimplified.xml",
        .selectLanguage = L"选择语言",
        .settingsCommand = L"设置",
        .aboutCommand = L"关于",
        .selectionPrompt = L"为当前标签页选择编程语言：",
        .favorite = L"收藏",
        .ok = L"确定",
        .cancel = L"取消",
        .settingsTitle = L"Glyphora 设置",
        .maximumFavorites = L"最多收藏项数：",
        .showOnNewTabs = L"在新标签页上自动显示",
        .apply = L"应用",
        .aboutTitle = L"关于 Glyphora",
        .aboutInstruction = L"Glyphora 插件",
        .versionLabel = L"版本：",
        .credit = L"由 Glyphora 开发者制作。",
        .websiteLabel = L"网站：",
        .contactLabel = L"联系方式：",
        .description = L"说明：本插件可让您快速为当前标签页选择编程语言，从而选定相应的语法高亮。",
        .featuresHeading = L"功能：",
        .featureDropDown = L"从下拉菜单中选择编程语言。",
        .featureAutoShow = L"在新标签页上自动显示选择对话框（可关闭）。",
        .featurePin = L"将收藏的语言固定在列表顶部，便于快速访问。",
        .featurePinEviction = L"（收藏已满时，最早收藏的一项（先进先出）会被移除）。",
        .featureListSize = L"收藏列表大小可配置。",
        .feedback = L"作者欢迎您提出反馈和建议。",
    },
    UiTexts{
        .fileName = "taiwaneseMandarin.xml",
        .selectLanguage = L"選擇語言",
        .settingsCommand = L"設定",
        .aboutCommand = L"關於",
        .selectionPrompt = L"為目前的頁籤選擇程式語言：",
        .favorite = L"我的最愛",
        .ok = L"確定",
        .cancel = L"取消",
        .settingsTitle = L"Glyphora 設定",
        .maximumFavorites = L"我的最愛項目上限：",
        .showOnNewTabs = L"在新頁籤上自動顯示",
        .apply = L"套用",
        .aboutTitle = L"關於 Glyphora",
        .aboutInstruction = L"Glyphora 外掛",
        .versionLabel = L"版本：",
        .credit = L"由 Glyphora 開發者製作。",
        .websiteLabel = L"網站：",
        .contactLabel = L"聯絡方式：",
        .description = L"說明：此外掛可讓您快速為目前的頁籤選擇程式語言，進而套用對應的語法突顯。",
        .featuresHeading = L"功能：",
        .featureDropDown = L"從下拉式選單選擇程式語言。",
        .featureAutoShow = L"在新頁籤上自動顯示選擇對話方塊（可關閉）。",
        .featurePin = L"將最愛的語言釘選在清單頂端，方便快速存取。",
        .featurePinEviction = L"（我的最愛已滿時，最早加入的一項會被移除）。",
        .featureListSize = L"可設定我的最愛清單的大小。",
        .feedback = L"作者誠摯歡迎您的意見與建議。",
    },
};

// The entry that uiTexts hands out. It starts at the English one, so there are texts to show
// before useTranslation is first called. Both the table and this address are compile-time
// constants, so the pointer is set before any code runs, including the initialisers of other
// source files' globals. It is never null, because only useTranslation writes it and that takes a
// reference. Nothing guards it against a write on one thread during a read on another.
const UiTexts* textsInUse = &TRANSLATIONS.front();

char lowerAscii(char c) {
    // The sum is worked out as an int, hence the cast back to char. For 'G' it is 71 - 65 + 97 =
    // 103, which is 'g'. A digit, a dot, an underscore or a letter that is already small takes the
    // other branch.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Compares whole file names without regard to ASCII case. Both sides are folded, not just the
// caller's, because the table itself holds names with capitals such as "chineseSimplified.xml";
// folding one side alone would keep those entries from ever matching. Nothing is stripped first: a
// name with a folder in front or without its ".xml" is a different name. Neither view needs a
// terminating zero, as only the characters within its length are read.
bool sameFileName(std::string_view a, std::string_view b) {
    // Both end iterators are given, so names of different length are unequal and neither view is
    // read past its end. "german.xml" against "german.xml.bak" is false, though the first ten
    // characters agree. With the three-iterator form, a shorter second name would be read beyond
    // its last character.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

} // namespace

// The texts used for want of a better match: translationFor returns them for an empty or unknown
// file name. The reference is to the table's own entry, so it stays valid as long as the module is
// loaded and may be given to useTranslation.
const UiTexts& englishTexts() {
    // English is found by its place and not by its file name, so it must stay the first entry of
    // the table. The initial value of textsInUse relies on the same place. Putting another
    // language first would silently make that one the starting language and the fallback; the
    // entries after the first may stand in any order.
    return TRANSLATIONS.front();
}

// A read-only view of the whole table, English included, in the order in which the entries are
// written above. Nothing is copied: the addresses of the elements are those that translationFor
// returns, and they stay valid as long as the module is loaded. The view does not tell which
// translation is in use; uiTexts does.
std::span<const UiTexts> allTranslations() {
    // The span takes its length from the array, whose size is in turn deduced from its
    // initialisers. A translation added to the table is therefore seen here and by translationFor
    // without a count to update.
    return TRANSLATIONS;
}

// Looks up the texts for the name of a translation file and falls back to English, so a caller
// gets a usable entry for every input and has no failure to handle. "German.XML" gives the German
// entry; "swedish.xml", which the table lacks, gives the English one. The fallback is silent: a
// caller that must know whether the language was found has to compare the result with
// englishTexts. The lookup changes nothing; the texts in use stay the same until the result is
// passed to useTranslation.
const UiTexts& translationFor(std::string_view fileName) {
    // An empty name is answered before the search, so this case does not depend on what the
    // entries hold as their file names.
    if (fileName.empty()) {
        return englishTexts();
    }
    // A linear search from the front, in which the first match wins: if two entries had the same
    // file name, differing at most in ASCII case, the later one could never be reached. The lambda
    // takes each entry by reference, so no UiTexts is copied during the search.
    const auto found =
        std::find_if(TRANSLATIONS.begin(), TRANSLATIONS.end(),
                     [&](const UiTexts& t) { return sameFileName(t.fileName, fileName); });
    // The end iterator refers to no entry and must not be dereferenced, so it is tested first.
    // Both branches are lvalues of the same const type, so the result is bound to an element of
    // the table and not to a temporary that would be gone after the return.
    return found != TRANSLATIONS.end() ? *found : englishTexts();
}

// The texts to show now. The reference is to the entry that was in use at the time of the call: a
// later useTranslation points textsInUse elsewhere but does not change what an earlier caller
// holds. Code that keeps the reference, or has already copied a text into a window, goes on with
// the former language until it asks again. The settings dialog asks each time it is created, for
// its title and for its controls, so it takes up a change at its next opening.
const UiTexts& uiTexts() {
    // No null check is needed: the pointer starts at a table entry and is afterwards only set from
    // a reference.
    return *textsInUse;
}

// Makes the given texts those that uiTexts returns from now on. Only the pointer changes: no
// window is redrawn or relabelled here, so whatever already shows the former texts must be
// refreshed by its owner. A host set to German would be followed by passing on the result of
// translationFor("german.xml"), and a return to English by passing englishTexts().
void useTranslation(const UiTexts& texts) {
    // The address is stored and not the texts, so the argument must outlive its use. Entries of
    // the table do, whether they come from translationFor, englishTexts or allTranslations. A
    // const reference would also accept a temporary or a local copy of an entry, and the next
    // uiTexts would then read an object that no longer exists.
    textsInUse = &texts;
}

} // namespace glyphora
