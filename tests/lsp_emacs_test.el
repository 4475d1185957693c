;;; lsp_emacs_test.el --- `scenc lsp' in Emacs with eglot, in batch  -*- lexical-binding: t -*-
;; Loaded by lsp_emacs_test.sh after the Emacs set-up of docs/editors.md:
;; opens both files of the embedded scenario (one server for the pair),
;; breaks a station's position, reads the error back through flymake, asks
;; for a hover and a completion there, puts it back. Writes what it saw to
;; the file named by $SCEN_LSP_REPORT; exits 0 when all is as expected.
(require 'cl-lib)
(require 'eglot)

(defvar scen-report (getenv "SCEN_LSP_REPORT"))
(defun scen-say (s) (write-region (concat s "\n") nil scen-report 'append 'silent))
(defun scen-fail (s) (scen-say (concat "FAIL " s)) (kill-emacs 1))

(defun scen-wait (pred seconds)
  "Let timers and the server's output run until PRED holds or SECONDS pass."
  (let ((end (+ (float-time) seconds)))
    (while (and (not (funcall pred)) (< (float-time) end))
      (accept-process-output nil 0.05))
    (funcall pred)))

(defun scen-open (file)
  (find-file file)
  ;; eglot-ensure connects once the command that opened the file is done.
  (run-hooks 'post-command-hook)
  (unless (scen-wait #'eglot-current-server 30) (scen-fail (concat "no server for " file)))
  (flymake-start)
  (current-buffer))

(defun scen-errors-8 (buffer)
  (with-current-buffer buffer
    (cl-remove-if-not (lambda (d) (string-match-p "Errore n\\. 8\\b" (flymake-diagnostic-text d)))
                      (flymake-diagnostics))))

(defun scen-edit (from to)
  "Replace FROM by TO on line 36 and send the change, as eglot does once
Emacs is idle (idle timers never fire in batch mode)."
  (goto-char (point-min))
  (forward-line 35)
  (unless (search-forward from (line-end-position) t) (scen-fail (concat "line 36 lacks " from)))
  (replace-match to t t)
  (eglot--signal-textDocument/didChange))

(defun scen-line-col (pos)
  (save-excursion (goto-char pos) (format "%d:%d" (line-number-at-pos) (current-column))))

(let* ((train (scen-open (getenv "SCEN_TRAIN_FILE")))
       (line (scen-open (getenv "SCEN_LINE_FILE")))
       (server (with-current-buffer train (eglot-current-server))))
  (unless (eq server (with-current-buffer line (eglot-current-server)))
    (scen-fail "two servers for one scenario folder"))
  (scen-say "attached: one server for both files")
  (set-buffer train)
  ;; Line 36 holds the station Lavis at 46400 m.
  (scen-edit "46400, 12" "46430, 12")
  (unless (scen-wait (lambda () (scen-errors-8 train)) 20)
    (scen-fail (format "no error 8: %S" (flymake-diagnostics))))
  (let ((d (car (scen-errors-8 train))))
    (scen-say (format "diagnostic %s-%s: %s" (scen-line-col (flymake-diagnostic-beg d))
                      (scen-line-col (flymake-diagnostic-end d)) (flymake-diagnostic-text d)))
    (unless (and (equal (scen-line-col (flymake-diagnostic-beg d)) "36:12")
                 (equal (scen-line-col (flymake-diagnostic-end d)) "36:17"))
      (scen-fail "error 8 at the wrong place")))
  (scen-wait (lambda () nil) 1)
  (let ((shown (+ (length (scen-errors-8 train)) (length (scen-errors-8 line)))))
    (unless (= shown 1) (scen-fail (format "error 8 shown %d times" shown))))
  (scen-say "shown once")

  ;; Hover on the position.
  (goto-char (point-min))
  (forward-line 35)
  (move-to-column 14)
  (let* ((reply (jsonrpc-request server :textDocument/hover (eglot--TextDocumentPositionParams)))
         (value (plist-get (plist-get reply :contents) :value)))
    (scen-say (concat "hover: " (replace-regexp-in-string "\n" " | " (or value ""))))
    (unless (and value (string-search "**pos** (m)" value)) (scen-fail "hover without the field")))

  ;; Completion at the start of the line: the keywords of `[stazioni]'.
  (beginning-of-line)
  (let* ((capf (eglot-completion-at-point))
         (items (and capf (all-completions "" (nth 2 capf)))))
    (scen-say (format "completion: %S" items))
    (unless (and (member "stazione" items) (not (member "segnale" items)))
      (scen-fail "completion without the section's keyword")))

  ;; Put it back: the error goes.
  (scen-edit "46430, 12" "46400, 12")
  (unless (scen-wait (lambda () (null (scen-errors-8 train))) 20) (scen-fail "error 8 stayed after the fix"))
  (scen-say "fixed: no error left")
  (set-buffer-modified-p nil)
  (with-current-buffer line (set-buffer-modified-p nil))
  (kill-emacs 0))
