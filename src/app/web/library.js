// Page functions that SDL's browser audio calls from its inline JavaScript
// but does not declare: they are brought in through this empty function,
// which the page hooks (WebPage.cpp) reference.
mergeInto(LibraryManager.library, {
  tovran_web_keep_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  tovran_web_keep_sdl_helpers: function () {},
});
