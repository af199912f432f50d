'use strict';
// What the program asks of the page, through its web files.

// What a screen reader would hear on the desktop, into the live region,
// which the reader speaks as each line arrives. The last few stay to be read again.
function announce(text) {
  const log = document.getElementById('announcements');
  const line = document.createElement('p');
  line.textContent = text;
  log.append(line);
  while (log.childElementCount > 10)
    log.firstElementChild.remove();
}

// Once a figure is drawn, a reload, Back or closing the tab asks first: the
// browser's own question, which it shows only after the person has used the page.
function keepFiguresOnLeaving(event) {
  event.preventDefault();
  event.returnValue = '';
}

function askBeforeLeaving() {
  window.addEventListener('beforeunload', keepFiguresOnLeaving);
}

// ESCI ends the program: the page says so instead of keeping its last
// picture, and may then be left without a question.
function showProgramEnded() {
  window.removeEventListener('beforeunload', keepFiguresOnLeaving);
  pageStatus.say('Il programma è terminato.');
}
