'use strict';
// The page's own line, shown in place of the program: while it loads, with
// the progress, when it cannot start, and once it has ended.
const pageStatus = (() => {
  const status = document.getElementById('status');
  const message = document.getElementById('message');
  const progress = document.getElementById('progress');
  const amount = document.getElementById('amount');
  const canvas = document.getElementById('screen');
  const megabytes = new Intl.NumberFormat('it-IT', { minimumFractionDigits: 1, maximumFractionDigits: 1 });
  const percent = new Intl.NumberFormat('it-IT', { style: 'percent' });

  function show(text) {
    if (message.textContent != text)
      message.textContent = text;
    status.style.display = 'block';
    canvas.style.display = 'none';
  }

  return {
    // A line alone: what went wrong and what to do, or the end.
    say(text) {
      show(text);
      progress.hidden = true;
      amount.textContent = '';
    },
    // Bytes received of the total, if the server said it (0 if not).
    loading(text, received, total) {
      show(text);
      progress.hidden = false;
      const mb = (bytes) => megabytes.format(bytes / 1e6) + ' MB';
      if (total > 0 && received <= total) {
        progress.max = total;
        progress.value = received;
        amount.textContent = `${mb(received)} di ${mb(total)} (${percent.format(Math.floor(100 * received / total) / 100)})`;
      } else {
        progress.removeAttribute('value');
        amount.textContent = received > 0 ? `${mb(received)} ricevuti` : '';
      }
    },
    // The program's screens in place of the line.
    showProgram() {
      status.style.display = 'none';
      canvas.style.display = 'block';
    },
  };
})();
