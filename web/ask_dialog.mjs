// A question in a modal dialog: resolves with whether the player closed it
// with the button whose value is `yes`.
export function ask(dialog, yes) {
  dialog.returnValue = "";
  dialog.showModal();
  return new Promise((resolve) => {
    dialog.addEventListener("close", () => resolve(dialog.returnValue === yes), { once: true });
  });
}
