/* The FreeType modules of the web build: the interface font is one TrueType file, drawn
   anti-aliased (or solid) with its own hints, so no other font format, hinter or renderer; and
   no PostScript glyph names, as its characters are found through its own character map. */
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
/* EOF */
